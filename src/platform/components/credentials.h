#pragma once

#include <string>

namespace components {

// Encryption of stored credentials (libsodium secretbox). The key is 32
// random bytes in "credentials.key" of the user's configuration folder,
// created on first use with mode 0600. The encrypted form is printable text
// that fits in an INI value.
std::string EncryptCredential(const std::string& text);
// The text back; "" for a value that was not produced with this key.
std::string DecryptCredential(const std::string& value);

// Path of the key file.
std::string CredentialKeyPath();

}  // namespace components
