#pragma once
// The game on a real window, guide off and no adverts, for the tests that read the play
// scene's look from rendered frames (support/look_survey.h). Its data go to `dataName`
// in the output folder.
#include <string>
#include <utility>

#include "gl_window.h"
#include "support/look_survey.h"

namespace render_test {

class LookWindow : public GlWindow {
 protected:
  explicit LookWindow(std::string dataName) : dataName_(std::move(dataName)) {}
  void SetUp() override {
    GlWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    previous_ = eng::setLogSink([](eng::LogLevel, const std::string&) {});
    corridors::look_survey::freshGame(platform.makeServices(outputPath(dataName_), true));
    eng::Engine::get().setRenderer(renderer);
  }
  void TearDown() override {
    if (eng::Engine::alive()) eng::Engine::get().setRenderer(nullptr);
    eng::Engine::destroy();
    if (previous_) eng::setLogSink(previous_);
    GlWindow::TearDown();
  }

 private:
  std::string dataName_;
  eng::LogSink previous_;
};

}  // namespace render_test
