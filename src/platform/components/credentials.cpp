/*
 * Encrypts and decrypts short credential texts with libsodium's secretbox, using one key file per
 * user. LoadKey finds, creates or reads that file and returns the key; EncryptCredential always
 * asks it to create a missing key, while DecryptCredential never does and returns "" instead. The
 * stored form is the prefix followed by base64 of the nonce, then the MAC and the ciphertext.
 * Every key copy is wiped with sodium_memzero once the box is sealed or opened.
 */
#include "platform/components/credentials.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <vector>

#include "platform/components/user_folders.h"
#include "platform/vb/error.h"

namespace components {
namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Marks the stored form, so that its layout can change later.
constexpr const char* kPrefix = "zz1:";

void InitSodium() {
  // sodium_init runs once per process; a failure is remembered and raises on every later call.
  static const bool ready = sodium_init() >= 0;
  if (!ready) vb::Raise(vb::err::InvalidCall, "No se pudo iniciar el cifrado");
}

// Reads exactly the key size, retrying interrupted reads; an early end of file, or any byte after
// the key, rejects the file.
bool ReadKey(int fd, Key& key) {
  size_t got = 0;
  while (got < key.size()) {
    ssize_t n = read(fd, key.data() + got, key.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  unsigned char extra;
  return read(fd, &extra, 1) == 0;
}

// The key from its file; nullopt when the file is missing (and not created).
std::optional<Key> LoadKey(bool create) {
  // Only the creating path passes true to ConfigFolder; the read-only path uses CredentialKeyPath.
  const std::string path = create ? ConfigFolder(true) + "/credentials.key" : CredentialKeyPath();
  Key key{};
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && create) {
    // O_EXCL means only one process can create the file; the one that loses the race falls through
    // and reopens it for reading.
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      randombytes_buf(key.data(), key.size());
      const bool ok = write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
                      fsync(fd) == 0;
      close(fd);
      if (!ok) {
        // A partly written key file is removed so the next call does not read a short or damaged
        // key.
        unlink(path.c_str());
        vb::Raise(vb::err::PermissionDenied, "No se pudo grabar la clave de credenciales");
      }
      return key;
    }
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);  // made meanwhile by another process
  }
  if (fd < 0) {
    if (!create) return std::nullopt;
    vb::Raise(vb::err::PermissionDenied, "No se pudo leer la clave de credenciales");
  }
  struct stat st {};
  // An existing key file readable or writable by group or others is narrowed to 0600 before it is
  // read.
  if (fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) fchmod(fd, 0600);
  const bool ok = ReadKey(fd, key);
  close(fd);
  if (!ok) {
    sodium_memzero(key.data(), key.size());
    // When reading for decryption, a damaged key gives nullopt, so decoding fails quietly instead
    // of raising.
    if (!create) return std::nullopt;
    vb::Raise(vb::err::InvalidCall, "La clave de credenciales está dañada: " + path);
  }
  return key;
}

}  // namespace

std::string CredentialKeyPath() { return ConfigFolder(false) + "/credentials.key"; }

std::string EncryptCredential(const std::string& text) {
  InitSodium();
  // With create set, LoadKey either returns a key or raises, so the dereference always has a
  // value.
  Key key = *LoadKey(true);
  std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + text.size());
  unsigned char* nonce = box.data();
  // A fresh random nonce per call means the same text encrypts to a different value each time.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(text.data()), text.size(), nonce,
                        key.data());
  sodium_memzero(key.data(), key.size());

  std::string encoded(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(encoded.data(), encoded.size(), box.data(), box.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  // The encoded length counts a terminating NUL, which is cut here so it does not end up in the
  // stored text.
  encoded.resize(encoded.find('\0'));
  return kPrefix + encoded;
}

std::string DecryptCredential(const std::string& value) {
  const std::string prefix = kPrefix;
  // A value without the prefix is rejected before sodium is started or the key is read.
  if (value.compare(0, prefix.size(), prefix) != 0) return "";
  InitSodium();
  const std::string encoded = value.substr(prefix.size());
  // Base64 never decodes to more bytes than its length, so the encoded size bounds the decoded
  // box.
  std::vector<unsigned char> box(encoded.size());
  size_t length = 0;
  if (sodium_base642bin(box.data(), box.size(), encoded.data(), encoded.size(), nullptr, &length,
                        nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
    return "";
  }
  std::optional<Key> key = LoadKey(false);
  if (!key) return "";
  const size_t cipherLength = length - crypto_secretbox_NONCEBYTES;
  std::string text(cipherLength - crypto_secretbox_MACBYTES, '\0');
  const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(text.data()),
                                            box.data() + crypto_secretbox_NONCEBYTES, cipherLength,
                                            box.data(), key->data());
  sodium_memzero(key->data(), key->size());
  // A failed open, from a changed value or a different key, gives "".
  return rc == 0 ? text : "";
}

}  // namespace components
