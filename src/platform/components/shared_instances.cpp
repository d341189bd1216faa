/*
 * Keeps one instance per component type, created on the first call to its Shared function and held
 * in that type's static slot. ReleaseSharedInstances resets each of the six slots, so a reference
 * obtained earlier must not be used after a release; the next call builds a fresh instance.
 */
#include "platform/components/shared_instances.h"

#include <memory>

#include "platform/components/clsCampos.h"
#include "platform/components/clsConfiguracion.h"
#include "platform/components/clsConsultas.h"
#include "platform/components/clsEntorno.h"
#include "platform/components/clsReportes.h"
#include "platform/components/clsUtil.h"

namespace components {
namespace {

template <class T>
std::unique_ptr<T>& Slot() {
  // Each instantiation of T has its own static, so every type gets a separate slot.
  static std::unique_ptr<T> instance;
  return instance;
}

template <class T>
T& Shared() {
  auto& slot = Slot<T>();
  // The instance is built only when the slot is empty, so repeated calls return the same object.
  if (!slot) slot = std::make_unique<T>();
  return *slot;
}

}  // namespace

clsUtil& SharedUtil() { return Shared<clsUtil>(); }
clsEntorno& SharedEntorno() { return Shared<clsEntorno>(); }
clsCampos& SharedCampos() { return Shared<clsCampos>(); }
clsConsultas& SharedConsultas() { return Shared<clsConsultas>(); }
clsConfiguracion& SharedConfiguracion() { return Shared<clsConfiguracion>(); }
clsReportes& SharedReportes() { return Shared<clsReportes>(); }

void ReleaseSharedInstances() {
  Slot<clsUtil>().reset();
  Slot<clsEntorno>().reset();
  Slot<clsCampos>().reset();
  Slot<clsConsultas>().reset();
  Slot<clsConfiguracion>().reset();
  Slot<clsReportes>().reset();
}

}  // namespace components
