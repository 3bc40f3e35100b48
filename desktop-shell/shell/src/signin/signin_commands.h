// The page's five sign-in commands. movek_signin_state runs inline on the
// main thread; the other four run as tasks on the async pool, which hand
// their jobs to the blocking pool and return: the job answers when it ends.
#pragma once

#include "signin_jobs.h"
#include "webview/app.h"
#include "webview/command_args.h"
#include "webview/invocation.h"

namespace shell {

void signin_state(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);
void signin_mint(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);
void signin_share(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);
void signin_forget(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);
void signin_forget_here(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args);

}  // namespace shell
