#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/FrameClock.h"
#include "runtime/display/Bitmap.h"
#include "view/games/NumeralGameMediator.h"

namespace zz {

// The toothbrush game: the child drags hour numerals onto the fogged bathroom-mirror clock, where each
// right one is wiped clear; three steps (eight numerals, all twelve, all twelve among six that belong
// nowhere), then the whole mirror fogs over and the child wipes it clean to find Zibo and Zabo brushing
// their teeth.
class GameToothbrushMediator : public NumeralGameMediator {
public:
    static inline const std::string NAME = "GameToothbrushMediator";
    static constexpr uint32_t FOG_COLOR = 0xEEEEEE;
    static constexpr int FOG_RADIUS = 262;
    static constexpr int FOG_SIZE = 524;
    static constexpr double FOG_X = 386;
    static constexpr double FOG_Y = 202;
    static constexpr double FOG_ALPHA = 0.7;
    static constexpr double WIPE_THICKNESS = 120;
    static constexpr long FOG_PIXELS_LEFT_TO_WIN = 10000;
    static constexpr int NUMBER_COUNT = 18;
    static constexpr int PLACE_COUNT = 12;
    static constexpr int FOG_PHASE = 4;
    static constexpr int TRY_LIMIT = 6;
    static constexpr double NEXT_STEP_DELAY_MS = 2500;

    GameToothbrushMediator(rt::Facade& facade, rt::ContainerPtr container);

    const rt::ClipPtr& scene() const { return scene_; }
    DraggingWatchNumber& number(int k) const { return *_arrayDragNumbers.at(k - 1); }
    DraggingWatchTarget& place(int k) const { return *_arrayDragTargets.at(k - 1); }
    // The fogged numeral at k o'clock, and whether it still waits to be wiped clear.
    rt::Clip& watchfaceNumber(int k) const { return *_arrayWatchfaceNumbers.at(k - 1); }
    bool watchfaceNumberFogged(int k) const { return fogged_.at(k - 1); }
    const rt::ClipPtr& rewardingSequence() const { return _rewardingSequence; }
    const rt::ClipPtr& fogWatchface() const { return _fogWatchface; }
    const rt::ClipPtr& fogDrawContainer() const { return _fogDrawContainer; }
    // The fog of the last phase, or null while none is laid.
    const rt::BitmapPtr& fogMaskBitmap() const { return _fogMaskBitmap; }
    bool wipingHeard() const { return !wipeListeners_.empty(); }
    const std::vector<rt::Clip*>& cheatNumerals() const { return _arrayWatchfaceCheatNumbers; }

protected:
    void startGame() override;
    void resetPlay() override;
    bool sendsGameStartedAtPlayStart() const override { return false; }
    bool canShowCheat() const override { return _step < FOG_PHASE; }
    void showGameCheat() override;
    void hideGameCheat() override;
    void cleanGame() override;
    void hideGame() override;
    void placeOn(DraggingWatchNumber& number, DraggingWatchTarget& place) override;
    void reveal(DraggingWatchTarget& place) override;
    void onBoardChecked(const BoardCheck& check) override;
    void onSpeechCompleted(const std::string& speechId) override;
    void onSpeechAborted(const std::string& speechId) override;

private:
    std::vector<int> stepNumerals() const;
    void pressNumber(DraggingWatchNumber& number, const rt::PointerEvent& event);
    void onStageRelease();
    void closingSpeech(const std::string& suffix);
    bool isClosingSpeech(const std::string& speechId) const;
    void startNextRound();
    void initFog();
    void handlePaintEvents(const rt::PointerEvent& event);
    void handlePaintEnd();
    void reward();
    void stopWiping();
    void removeFog();
    void forgetScopeIds();

    std::vector<rt::ClipPtr> _arrayWatchfaceNumbers;
    std::vector<bool> fogged_;
    std::vector<rt::Clip*> _arrayWatchfaceCheatNumbers;
    rt::ClipPtr _rewardingSequence;
    rt::ClipPtr _fogWatchface;
    rt::ClipPtr _fogDrawContainer;
    rt::BitmapPtr _fogMaskBitmap;
    int _lastTouchX = 0;
    int _lastTouchY = 0;
    bool wipedBefore_ = false;
    // A closing speech was asked for in this play and the fog phase waits for its end.
    bool closingSpeechPending_ = false;
    rt::ListenerId stageRelease_ = 0;
    rt::ListenerId stageLeave_ = 0;
    std::vector<rt::ListenerId> wipeListeners_;
    rt::Timers::Id nextStepTimer_ = 0;
};

}  // namespace zz
