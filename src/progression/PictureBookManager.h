#pragma once
#include <array>
#include <string>

#include "platform/Object.h"

// The picture book of fish kinds and dog motions.
class PictureBookManager : public Platform::Behaviour {
public:
    enum class TabType : int { fish = 0, dog = 1 };

    // The eighteen dog motions: sprite number, Japanese and English name.
    static const std::array<int, 18> dogMotionNumberList;
    static const std::array<std::string, 18> dogMotionNameJpList;
    static const std::array<std::string, 18> dogMotionNameEnList;

    // Legacy per-motion keys: int "DogMotionSave<n>" and text "DogLearnedSave<n>".
    static void DogMotionRecord(int motionNum, int value);
    static int DogMotionLoad(int motionNum);
    static void DogLearnedRecord(int motionNum, const std::string& value);
    static std::string DogLearnedLoad(int motionNum);
};
