#pragma once

#include <string>
#include <string_view>

namespace plumtick {

class RegKey;

// The console lock's password is kept only as a salted argon2id hash in the
// lock key, never in a form that gives the password back.

// Throws std::runtime_error when the hash cannot be computed (out of memory).
std::string hashPassword(std::string_view password);
bool verifyPassword(std::string_view password, std::string_view hash);

// The lock is in force when "x 1" is true and a password is stored.
bool isLockInForce(const RegKey& lockKey);
// The lock switch as stored, for the options window. A switch stored with the
// wrong type counts as off and is written back as the switch turned off, the
// password forgotten with it, so the lock is in one of its ordinary states.
bool loadLockEnabled(RegKey& lockKey);
// Switching the lock off forgets the password, so that switching it on again
// asks for a new one.
void setLockEnabled(RegKey& lockKey, bool enabled);
void storePassword(RegKey& lockKey, std::string_view password);
// False for an empty text or when no password is stored.
bool passwordMatches(const RegKey& lockKey, std::string_view typed);

} // namespace plumtick
