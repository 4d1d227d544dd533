/*
 * Steps a clip through its frames and runs what is attached to them. Jumps and ticks all go
 * through enter(), which clamps the number, stores it, marks a redraw and then runs the hook and
 * the action; joining the stage runs those for the current frame without a frame change.
 */
#include "engine/Clip.h"

#include <algorithm>

namespace valdorn {

Clip::Clip(int frameCount) : frameCount_(std::max(1, frameCount)), playing_(frameCount_ > 1) {}

void Clip::gotoAndStop(int frame) {
    // Set before enter(), so a frame script that calls play() or stop() has the last word.
    playing_ = false;
    enter(frame);
}

void Clip::gotoAndPlay(int frame) {
    playing_ = true;
    enter(frame);
}

void Clip::nextFrameAndStop() {
    playing_ = false;
    if (frame_ < frameCount_) enter(frame_ + 1);
}

void Clip::setFrameAction(int frame, std::function<void()> action) {
    actions_[frame] = std::move(action);
}

void Clip::advance() {
    if (!playing_ || frameCount_ <= 1) return;
    enter(frame_ < frameCount_ ? frame_ + 1 : 1);
}

void Clip::joinedStage() {
    DisplayObject::joinedStage();
    runFrameScripts();
}

void Clip::enter(int frame) {
    // With 3 frames, 7 lands on 3 and 0 on 1.
    frame = std::clamp(frame, 1, frameCount_);
    if (frame == frame_) return;
    const int from = frame_;
    frame_ = frame;
    if (looksDifferent(from, frame)) markChanged();
    runFrameScripts();
}

bool Clip::looksDifferent(int, int) const {
    return !contentBounds().isEmpty();
}

void Clip::runFrameScripts() {
    // A script may remove this clip from the stage: keep it alive, and run a copy of the action.
    const auto self = weak_from_this().lock();
    const int frame = frame_;
    if (onFrameEntered) onFrameEntered(frame);
    auto it = actions_.find(frame);
    if (it == actions_.end() || !it->second) return;
    const auto action = it->second;
    action();
}

}  // namespace valdorn
