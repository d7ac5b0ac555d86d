#include "platform/json/JsonWrite.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine::json_detail {

Json WriteFloat(float value, const Location& at)
{
    if (!std::isfinite(value)) Fail(at, "cannot write a number that is not finite");
    // JSON numbers are doubles; going through the float's shortest text keeps 0.1f from being
    // written as 0.10000000149011612.
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof text, value);
    double widened = static_cast<double>(value);
    std::from_chars(text, printed.ptr, widened);
    return Json(widened);
}

Json WriteDouble(double value, const Location& at)
{
    if (!std::isfinite(value)) Fail(at, "cannot write a number that is not finite");
    return Json(value);
}

}  // namespace engine::json_detail
