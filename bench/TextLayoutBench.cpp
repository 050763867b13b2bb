// A web page's text laid out into lines at a phone's width, against the same text measured once
// in one piece (the floor: every character measured once, no lines). Both with the front end's
// real font metrics; bytes per second shows whether the cost per byte grows with the page.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/frontend/CairoTextMetrics.h"

namespace {

namespace ui = platform::ui;

constexpr ui::CGFloat kPhoneTextWidth = 343;

// Paragraphs of ordinary prose, as a page's readable text holds them, `bytes` long.
std::string pageText(std::size_t bytes) {
  const std::string paragraph =
      "Rental units return to the yard at the end of each contract. A technician checks the "
      "hours, the fluids and the tyres, notes any damage, and marks the unit ready for the next "
      "customer once every item on the list is done.\n";
  std::string text;
  while (text.size() < bytes) text += paragraph;
  text.resize(bytes);
  return text;
}

struct RealMetrics {
  RealMetrics() { ui::setTextMetrics(std::make_shared<ui::frontend::CairoTextMetrics>()); }
  ~RealMetrics() { ui::setTextMetrics(nullptr); }
};

void BM_PageLaidOut(benchmark::State& state) {
  const RealMetrics metrics;
  const ui::NSAttributedString text(pageText(static_cast<std::size_t>(state.range(0))));
  const auto font = ui::UIFont::systemFont(15);
  for (auto _ : state) {
    const ui::TextLayout layout(text, font, kPhoneTextWidth, 0,
                                ui::NSLineBreakMode::byWordWrapping);
    benchmark::DoNotOptimize(layout.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_PageLaidOut)->Arg(64 << 10)->Arg(256 << 10)->Unit(benchmark::kMillisecond);

void BM_PageMeasuredInOnePiece(benchmark::State& state) {
  const RealMetrics metrics;
  const std::string text = pageText(static_cast<std::size_t>(state.range(0)));
  const auto font = ui::UIFont::systemFont(15);
  for (auto _ : state) benchmark::DoNotOptimize(ui::textMetrics().width(text, font));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_PageMeasuredInOnePiece)->Arg(64 << 10)->Arg(256 << 10)->Unit(benchmark::kMillisecond);

}  // namespace
