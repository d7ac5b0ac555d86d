/*
 * Returns the held text by reference, or a static empty string, which outlives the call, when
 * there is none.
 */
#include "platform/assets/Asset.h"

namespace engine {

const std::string& Asset::Text() const
{
    static const std::string none;
    return text_ ? *text_ : none;
}

}  // namespace engine
