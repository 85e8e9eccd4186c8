/*
 * Hashes and checks lock passwords through libsodium and keeps the lock key's switch and stored
 * hash in step, so that turning the lock off also removes the hash.
 */
#include "store/LockPassword.h"

#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/Transaction.h"
#include "store/ValueNames.h"

#include <sodium.h>
#include <stdexcept>

namespace plumtick {

namespace {

void ensureSodium()
{
    // sodium_init runs once per process; if it failed, every later call throws again.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("the password library cannot be initialised");
}

} // namespace

std::string hashPassword(std::string_view password)
{
    ensureSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("not enough memory to protect the password");
    // The library writes a null-terminated string, which the return copies up to its end.
    return hash;
}

bool verifyPassword(std::string_view password, std::string_view hash)
{
    ensureSodium();
    // The library needs a null-terminated hash, which a string_view does not promise.
    const std::string terminated(hash);
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

bool isLockInForce(const RegKey& lockKey)
{
    return lockKey.exists(lock::Enabled) && lockKey.readFlag(lock::Enabled) &&
           lockKey.exists(lock::Password);
}

bool loadLockEnabled(RegKey& lockKey)
{
    if (!lockKey.exists(lock::Enabled))
        return false;
    try {
        return lockKey.readFlag(lock::Enabled);
    } catch (const RegistryError& error) {
        // Only a switch of the wrong type is repaired; any other error reaches the caller.
        if (error.kind() != RegistryError::Kind::WrongType)
            throw;
    }
    try {
        setLockEnabled(lockKey, false);
    } catch (const RegistryError&) {
        // Off for this run even when the hive refuses the repair.
    }
    return false;
}

void setLockEnabled(RegKey& lockKey, bool enabled)
{
    // The flag and the password go together: never off with a password left.
    Transaction change(lockKey);
    // Inside one transaction, so the switch and the removed password are committed together or not
    // at all.
    lockKey.writeFlag(lock::Enabled, enabled);
    if (!enabled && lockKey.exists(lock::Password))
        lockKey.deleteValue(lock::Password);
}

void storePassword(RegKey& lockKey, std::string_view password)
{
    // Only the hash is written; the switch is left as it was.
    lockKey.writeText(lock::Password, hashPassword(password));
}

bool passwordMatches(const RegKey& lockKey, std::string_view typed)
{
    if (typed.empty() || !lockKey.exists(lock::Password))
        return false;
    return verifyPassword(typed, lockKey.readText(lock::Password));
}

} // namespace plumtick
