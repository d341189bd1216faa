#pragma once

// The language runtime the system is written against.
#include "platform/vb/app.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/encoding.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/format.h"
#include "platform/vb/regional.h"
#include "platform/vb/text.h"
#include "platform/vb/variant.h"
