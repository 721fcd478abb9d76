#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"

class PictureBookManager;

// One entry of the book: a fish kind or a dog motion.
class PictureBook : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<PictureBook>(*this); }
    int generateNumber = 0;
    int kindNumber = 0;
    int getCount = 0;
    int bookType = 0;
    Platform::Ref<Platform::Sprite> uiSprite, bookBackUISprite;
    Platform::Ref<Platform::Label> numberUILabel, nameUILabel;
    Platform::Ref<Platform::GameObject> newIcon;
    Platform::Ref<PictureBookManager> pictureBookManager;

    // Finds the entry's parts among its children, after a copy.
    void Bind();
    void Initialize(int iNumber, int type, int release, const std::string& spriteName, const std::string& nameString);
    // Opens the detail of a known entry.
    void OnClick();
    void OnPointerClick() override { OnClick(); }
    // The aquarium count of a fish entry.
    int AquariumCount() const;
};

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

    // ---- scene references
    Platform::Ref<PictureBook> pictureBook, pictureBook2;  // fish and dog entry templates
    Platform::Ref<Platform::ScrollView> scrollView;
    Platform::Ref<Platform::Label> titleUILabel;
    Platform::Ref<Platform::Sprite> bookChangeUISprite;  // shows the other tab's picture
    Platform::Ref<Platform::GameObject> newIcon;         // the mark on the tab switch
    // The fish detail.
    Platform::Ref<Platform::GameObject> detailDialog;
    Platform::Ref<Platform::Sprite> detailUISprite, detailBackUISprite;
    Platform::Ref<Platform::Label> detailNumberUILabel, detailNameUILabel, detailCoinUILabel, detailCatchUILabel,
        detailAquariumUILabel, detailDescriptionUILabel;
    // The dog detail: the motion views in motion order, where a copy shows, and the date line.
    Platform::Ref<Platform::GameObject> detailDialog2, detailDogMotionParent;
    std::vector<Platform::Ref<Platform::GameObject>> detailDogMotionList;
    Platform::Ref<Platform::Sprite> detailUISprite2;
    Platform::Ref<Platform::Label> detailNumberUILabel2, detailNameUILabel2, detailLearnedUILabel;

    TabType tabType = TabType::fish;
    std::vector<Platform::Ref<PictureBook>> pictureBookList, pictureBook2List;
    Platform::Ref<Platform::GameObject> shownMotion;

    void OnEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;

    void FishButton();
    void DogButton();
    void BookChangeButton();
    void FishRefresh() {}
    void DetailButton(const PictureBook& entry);
    void DetailButton2(const PictureBook& entry);

    // "\\n" in stored texts stands for a line break.
    static std::string LineBreaks(const std::string& text);
    // The learned line of a motion in the current language; empty for an unreadable time.
    static std::string LearnedText(const std::string& timeText);

private:
    void ClearEntries();
    void ResetScroll();
    void Title();
};
