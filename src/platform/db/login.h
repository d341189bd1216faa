#pragma once

#include <string>

struct sqlite3;

namespace db {

// Logins of the embedded database live in the table
// LOGIN_USUARIOS (USUARIO VARCHAR(50) PRIMARY KEY, HASH VARCHAR(255)).

// Cost of the hashes made from now on. Verifying reads the cost from the
// stored hash, so lowering it only affects new logins: test fixtures do, so
// that each of their connections does not spend a real login's time.
enum class HashCost { Interactive, Minimal };
void SetHashCost(HashCost cost);

// A salted argon2id hash (libsodium's crypto_pwhash_str, interactive limits
// unless SetHashCost lowered them).
std::string HashPassword(const std::string& password);

// Whether the password matches a hash made by HashPassword.
bool VerifyPassword(const std::string& hash, const std::string& password);

// Whether user (compared without regard to case) has a row in LOGIN_USUARIOS
// whose hash the password matches. No row, no table or a wrong password: false.
bool CheckLogin(sqlite3* handle, const std::string& user, const std::string& password);

// Adds the login or replaces its password.
void SetLogin(sqlite3* handle, const std::string& user, const std::string& password);

}  // namespace db
