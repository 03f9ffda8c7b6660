// Text costs per frame: drawing laid-out fields, laying a field out anew, and registering the fonts at start.
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/TextField.h"
#include "support/SharedFonts.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const char* kTexts[] = {"Play!", "Personalize", "Einstellungen", "Который час?", "现在几点？", "今何時ですか？",
                        "كم الساعة؟", "12", "Half past seven", "Save to camera roll"};

// A busy screen: 40 fields in all faces and scripts on a 1363 × 768 stage, drawn whole every frame; the
// argument is the view root's scale in hundredths (fonts are drawn for every scale anew).
void BM_DrawFortyFields(benchmark::State& state) {
    rt::Stage stage(1363, 768);
    auto root = std::make_shared<rt::Container>();
    root->setScale(state.range(0) / 100.0);
    stage.addChild(root);
    for (int i = 0; i < 40; ++i) {
        const bool unicode = i % 3 == 0;
        auto f = std::make_shared<rt::TextField>(testsupport::sharedFonts(),
                                                 unicode ? rt::TextField::Kind::Unicode : rt::TextField::Kind::Plain);
        rt::TextFormat format = f->format();
        format.size = 20 + (i % 5) * 9;
        if (i % 7 == 0) format.font = "Mathlete Bulky";
        f->setFormat(format);
        f->setAutoSize(rt::AutoSize::Left);
        f->setText(kTexts[i % std::size(kTexts)]);
        f->setPosition((i % 5) * 270, (i / 5) * 95);
        root->addChild(f);
    }
    rt::Renderer renderer(stage);
    for (auto _ : state) renderer.renderAlways();
}
BENCHMARK(BM_DrawFortyFields)->Arg(100)->Arg(73)->Arg(140)->Unit(benchmark::kMillisecond);

// A field whose text changes every frame (a counter, a typed name).
void BM_RelayOutOneField(benchmark::State& state) {
    auto field = std::make_shared<rt::TextField>(testsupport::sharedFonts(), rt::TextField::Kind::Unicode);
    field->setAutoSize(rt::AutoSize::Left);
    int n = 0;
    for (auto _ : state) {
        field->setText(std::string("Zibo ") + std::to_string(n++));
        benchmark::DoNotOptimize(field->width());
    }
}
BENCHMARK(BM_RelayOutOneField)->Unit(benchmark::kMicrosecond);

// A wrapped HTML page, as the imprint is laid out when the language changes.
void BM_LayOutImprint(benchmark::State& state) {
    std::string html;
    for (int i = 0; i < 30; ++i)
        html += "<p><b>Section " + std::to_string(i) + "</b> The text of the imprint with <a href=\"x\">a link</a> "
                "and some words that wrap over several lines of the page.</p>";
    auto field = std::make_shared<rt::TextField>(testsupport::sharedFonts());
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setWidth(600);
    field->setAutoSize(rt::AutoSize::Left);
    int n = 0;
    for (auto _ : state) {
        field->setHtmlText(html + std::to_string(n++));
        benchmark::DoNotOptimize(field->height());
    }
}
BENCHMARK(BM_LayOutImprint)->Unit(benchmark::kMillisecond);

void BM_RegisterFonts(benchmark::State& state) {
    for (auto _ : state) {
        rt::Fonts f;
        benchmark::DoNotOptimize(&f);
    }
}
BENCHMARK(BM_RegisterFonts)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
