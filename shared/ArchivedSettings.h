// Loading of a plug-in's archived settings in two passes: every value is read aside first and
// taken over only once all reads succeeded, so an archive that ends early (its exception leaves
// through the caller) changes no setting. `forEach(object, f)` visits the settings in archive
// order; Setting is a std::variant of their types.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

template <typename Setting, typename Object, typename ForEach, typename Read>
std::vector<Setting> ReadSettingsAside(Object& object, ForEach&& forEach, Read&& read)
{
    std::vector<Setting> loaded;
    forEach(object, [&](auto& member) {
        std::decay_t<decltype(member)> value = member;
        read(value);
        loaded.emplace_back(std::move(value));
    });
    return loaded;
}

template <typename Setting, typename Object, typename ForEach>
void TakeOverSettings(Object& object, ForEach&& forEach, std::vector<Setting>& loaded)
{
    std::size_t next = 0;
    forEach(object,
            [&](auto& member) { member = std::get<std::decay_t<decltype(member)>>(std::move(loaded[next++])); });
}
