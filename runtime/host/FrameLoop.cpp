/*
 * Runs one frame in a fixed order: the clock, queued input, timers, tweens, timelines, frame
 * callbacks, pollers and last the drawing, which therefore comes after everything the frame's
 * handlers changed.
 */
#include "runtime/host/FrameLoop.h"

#include "runtime/animation/FrameClock.h"
#include "runtime/animation/Timers.h"
#include "runtime/animation/Tweens.h"
#include "runtime/display/Stage.h"
#include "runtime/host/Services.h"
#include "runtime/render/Renderer.h"

namespace rt {

bool FrameLoop::run(double timeMs, bool draw) {
    Runtime& rt = services_.runtime();
    rt.clock->beginFrame(timeMs);

    std::vector<InputEvent> input;
    input.swap(input_);  // what a handler queues now waits for the next frame
    // Walks the local vector, so a handler that queues more input can't upset the loop.
    for (const auto& e : input) deliver(e);

    rt.timers->fireDue();
    rt.tweens->step();
    rt.stage->advanceTimelines();
    rt.clock->runFrameCallbacks();
    rt.clock->runPollers();
    // Without draw the frame's logic has still run, but render() is not called and the result is
    // false.
    return draw && services_.renderer().render();
}

// Pointer events and resizes go to the stage, text and keys to the text focus.
void FrameLoop::deliver(const InputEvent& e) {
    Stage& stage = *services_.runtime().stage;
    TextFocus& focus = *services_.runtime().textFocus;
    switch (e.kind) {
        case InputEvent::Kind::Press: stage.pointerDown(e.x, e.y); break;
        case InputEvent::Kind::Move: stage.pointerMove(e.x, e.y); break;
        case InputEvent::Kind::Release: stage.pointerUp(e.x, e.y); break;
        case InputEvent::Kind::Leave: stage.pointerLeave(); break;
        case InputEvent::Kind::Resize: stage.resize(e.width, e.height); break;
        case InputEvent::Kind::Text: focus.textInput(e.text); break;
        case InputEvent::Kind::Key: focus.key(e.key); break;
    }
}

}  // namespace rt
