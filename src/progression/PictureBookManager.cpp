#include "progression/PictureBookManager.h"

#include "platform/PreferenceStore.h"

const std::array<int, 18> PictureBookManager::dogMotionNumberList = {
    10, 24, 27, 29, 31, 32, 34, 37, 39, 41, 43, 44, 47, 48, 50, 53, 54, 56};

const std::array<std::string, 18> PictureBookManager::dogMotionNameJpList = {
    "寝る", "頭を振る", "伏せる", "お手", "後ろ姿", "寝転がる", "穴を掘る", "あくびをする", "ふてくされる",
    "ウインク", "伸び", "毛づくろい", "甘える", "跳ねる", "舐める", "ウトウト", "寝る2", "汗をかく"};

const std::array<std::string, 18> PictureBookManager::dogMotionNameEnList = {
    "Sleep", "Shake Head", "Turn down", "Hand", "Rear View", "Lie about", "Dig a hole", "Yawn", "Sulk",
    "Wink", "Stretching", "Grooming", "Lick", "Bouncing", "Licking", "Sleepy", "Sleep 2", "Sweat"};

void PictureBookManager::DogMotionRecord(int motionNum, int value) {
    Platform::PreferenceStore::SetInt("DogMotionSave" + std::to_string(motionNum), value);
}

int PictureBookManager::DogMotionLoad(int motionNum) {
    return Platform::PreferenceStore::GetInt("DogMotionSave" + std::to_string(motionNum));
}

void PictureBookManager::DogLearnedRecord(int motionNum, const std::string& value) {
    Platform::PreferenceStore::SetString("DogLearnedSave" + std::to_string(motionNum), value);
}

std::string PictureBookManager::DogLearnedLoad(int motionNum) {
    return Platform::PreferenceStore::GetString("DogLearnedSave" + std::to_string(motionNum));
}
