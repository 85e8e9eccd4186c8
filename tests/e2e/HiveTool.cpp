// Writes and reads values of the main key in the hive of $XDG_CONFIG_HOME,
// through the program's own store, so that scripts can prepare a user's
// reminders and look at what the running program wrote.
//
//   plumtick_hive_tool text NAME VALUE | number NAME VALUE | flag NAME 0|1
//                      | get NAME | exists NAME | lock PASSWORD  [more operations ...]
//
// "get" prints a text value, or a number in decimal, followed by a newline;
// it fails for a missing value. "exists" fails when the value is missing.
// "lock" switches the console lock on with that password.

#include "store/Hive.h"
#include "store/LockPassword.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

namespace {

int usage()
{
    std::cerr << "usage: plumtick_hive_tool {text|number|flag NAME VALUE | get NAME | exists "
                 "NAME} ...\n";
    return 2;
}

// The hive has no way to ask for a value's type; a text read of a number
// fails, so the number read is the fallback.
bool printValue(const plumtick::RegKey& key, const std::string& name)
{
    if (!key.exists(name))
        return false;
    try {
        std::cout << key.readText(name) << '\n';
    } catch (const plumtick::RegistryError&) {
        std::cout << key.readNumber(name) << '\n';
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    try {
        auto hive = plumtick::Hive::open(plumtick::defaultHiveFile());
        plumtick::RegKey key = hive->openKey(std::string(plumtick::MainKeyPath));
        for (int i = 1; i < argc;) {
            const std::string_view op = argv[i];
            if (i + 1 >= argc)
                return usage();
            const std::string name = argv[i + 1];
            if (op == "get" || op == "exists") {
                if (op == "get" ? !printValue(key, name) : !key.exists(name)) {
                    std::cerr << "missing: " << name << '\n';
                    return 1;
                }
                i += 2;
                continue;
            }
            if (op == "lock") {
                plumtick::RegKey lockKey = hive->openKey(std::string(plumtick::LockKeyPath));
                lockKey.writeFlag(plumtick::lock::Enabled, true);
                lockKey.writeText(plumtick::lock::Password, plumtick::hashPassword(name));
                i += 2;
                continue;
            }
            if (i + 2 >= argc)
                return usage();
            const std::string value = argv[i + 2];
            if (op == "text")
                key.writeText(name, value);
            else if (op == "number")
                key.writeNumber(name, std::stoi(value));
            else if (op == "flag")
                key.writeFlag(name, value != "0");
            else
                return usage();
            i += 3;
        }
    } catch (const std::exception& error) {
        std::cerr << "plumtick_hive_tool: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
