// The first-launch unpacker (contract in the header).
#include "boot/app_data_decomper.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "exported_classes.h"

namespace Vantor::Update {

namespace detail {
struct DecomperJob {
  std::atomic<int> step{AppDataDecomper::kStepIdle};
  std::atomic<std::int64_t> jarTotal{0};
  std::atomic<std::int64_t> jarCurrent{0};
};
}  // namespace detail

namespace {
AppDataDecomper::ErrorMsgSource errorMsgSource = nullptr;
}

void AppDataDecomper::SetErrorMsgSource(ErrorMsgSource source) { errorMsgSource = source; }

AppDataDecomper::AppDataDecomper() : job_(std::make_shared<detail::DecomperJob>()) {}
AppDataDecomper::~AppDataDecomper() { JoinWorker(); }

int AppDataDecomper::step() const { return job_->step.load(); }
std::int64_t AppDataDecomper::jarTotal() const { return job_->jarTotal.load(); }
std::int64_t AppDataDecomper::jarCurrent() const { return job_->jarCurrent.load(); }

void AppDataDecomper::Start() {}
void AppDataDecomper::Update() {}
void AppDataDecomper::OnDestroy() { JoinWorker(); }
void AppDataDecomper::StartUnpack() {}
void AppDataDecomper::OnWorkerFinished() {}
void AppDataDecomper::Stop(const std::string&, bool) {}
void AppDataDecomper::Done() {}
void AppDataDecomper::ShowLabel(const std::string&) {}
void AppDataDecomper::JoinWorker() {
  if (th.joinable()) th.join();
}

void RegisterAppDataDecomper() {
  using S = AppDataDecomper;
  engine::ClassBuilder<S>("Vantor.Update.AppDataDecomper")
      .Base<engine::Component>()
      .Field("lb", &S::lb)
      .Field("slider", &S::slider)
      .Field("progress1", &S::progress1)
      .Field("pkgName", &S::pkgName)
      .Property("step", &S::step)
      .Property("jarTotal", &S::jarTotal)
      .Property("jarCurrent", &S::jarCurrent);
}

}  // namespace Vantor::Update
