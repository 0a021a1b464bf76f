#include "new/pages/task/comment_lib_base.h"

#include <memory>

#include "channel/engine_messenger.h"
#include "framework/app_context.h"
#include "lib_base/lib_base.h"

namespace {

struct CommentLibBase {
    std::unique_ptr<runtime::EngineMessenger> ownMessenger;
    std::unique_ptr<MethodChannelLibBase> libBase;
};

std::unique_ptr<CommentLibBase> makeCommentLibBase() {
    auto made = std::make_unique<CommentLibBase>();
    runtime::BinaryMessenger* messenger = appContext().options().messenger;
    if (!messenger) {
        made->ownMessenger = std::make_unique<runtime::EngineMessenger>();
        messenger = made->ownMessenger.get();
    }
    made->libBase = std::make_unique<MethodChannelLibBase>(*messenger);
    return made;
}

}  // namespace

MethodChannelLibBase& commentLibBase() {
    return *appContext().state<CommentLibBase>(&makeCommentLibBase).libBase;
}
