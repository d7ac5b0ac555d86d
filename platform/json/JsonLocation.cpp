/*
 * Turns a chain of stack-held Locations into a member path and throws it in a JsonError; the chain
 * must still be alive at that moment.
 */
#include "platform/json/JsonLocation.h"

#include "platform/json/JsonError.h"

#include <vector>

namespace engine::json_detail {

std::string Location::ToString() const
{
    std::vector<const Location*> chain;
    // Runs from the innermost value outwards and leaves out the root, so a fault at the root gives
    // an empty path.
    for (const Location* at = this; at->parent != nullptr; at = at->parent) chain.push_back(at);

    std::string text;
    // Read backwards, the chain x, 3, CarData becomes "CarData[3].x"; a dot comes only before a
    // member that is not first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Location& at = **it;
        if (at.member.empty()) {
            text += '[' + std::to_string(at.index) + ']';
        } else {
            if (!text.empty()) text += '.';
            text += at.member;
        }
    }
    return text;
}

void Fail(const Location& at, std::string problem) { throw JsonError(at.ToString(), std::move(problem)); }

}  // namespace engine::json_detail
