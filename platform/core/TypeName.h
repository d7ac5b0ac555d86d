#pragma once
// Readable type names for log lines ("Manager::GameManager", not a mangled symbol).
#include <string>
#include <typeinfo>

namespace engine {

std::string Demangle(const char* mangled);

template <class T>
std::string TypeNameOf()
{
    return Demangle(typeid(T).name());
}

}  // namespace engine
