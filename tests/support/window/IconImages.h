#pragma once
// A synthetic icon as the windows hold it: a QImage of its pixels.

#include <QImage>
#include <algorithm>

#include "support/SyntheticIcons.h"

namespace velmora::test {

inline QImage imageOf(const SyntheticIcon& icon)
{
    const auto rgba = icon.rgba();
    QImage image(SyntheticIcon::kSide, SyntheticIcon::kSide, QImage::Format_RGBA8888);
    for (int y = 0; y < SyntheticIcon::kSide; ++y)
        std::copy_n(rgba.begin() + y * SyntheticIcon::kSide * 4, SyntheticIcon::kSide * 4, image.scanLine(y));
    return image;
}

}  // namespace velmora::test
