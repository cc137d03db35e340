#pragma once
// The text an exception carries: the module's own exceptions their message,
// any other its what() read as UTF-8.
#include "platform/core/Exceptions.h"

inline QString MessageOf(const std::exception &e)
{
    if (const auto *own = dynamic_cast<const Exception *>(&e))
        return own->Message();
    return QString::fromUtf8(e.what());
}
