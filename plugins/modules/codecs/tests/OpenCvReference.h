#pragma once
// Pictures as OpenCV's imread decodes them, as references for our decoders,
// and OpenCV's imwrite as the maker of test pictures in formats that Debian's
// command-line tools do not write.

#include "plugins/modules/codecs/tests/ReferenceDecode.h"

#include <opencv2/imgcodecs.hpp>

namespace codecs::testing {

// 8-bit grey, BGR or BGRA as OpenCV holds them, turned into a reference (RGB order).
inline Reference ReferenceFromMat(const cv::Mat& mat)
{
    Reference picture;
    picture.width = mat.cols;
    picture.height = mat.rows;
    picture.channels = mat.channels();
    for (int y = 0; y < mat.rows; ++y)
        for (int x = 0; x < mat.cols; ++x)
            for (int c = 0; c < picture.channels; ++c) {
                const int from = picture.channels >= 3 && c < 3 ? 2 - c : c;
                picture.samples.push_back(mat.ptr<std::uint8_t>(y)[x * picture.channels + from]);
            }
    return picture;
}

} // namespace codecs::testing
