#pragma once
// A live factory with a generous budget and captured traces for each test.

#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/ImagingTrace.h"
#include "imaging/dib/PixelMemory.h"

#include <gtest/gtest.h>

#include <string>

class FactoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        CDIBFactory::CreateInstance();
        factory = CDIBFactory::GetInstance();
        CDIBFactory::SetPixelMemoryBudget(1ull << 31);
        SetImagingTraceSink([this](std::string_view line) { traces += line; });
    }
    void TearDown() override
    {
        SetImagingTraceSink({});
        PixelMemory::SetLargestBlock(0);
        factory.reset();
        CDIBFactory::DestroyInstance();
    }

    std::shared_ptr<CDIBFactory> factory;
    std::string traces;
};
