/*
 * Runs the manifest build on a second thread with a larger, fixed stack while the calling thread
 * blocks. Input and result travel through one job object on the caller's stack, which is valid
 * because the caller joins before it returns.
 */
#include "manifest_thread.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "manifest/application_manifest.h"

namespace shell {

namespace {

struct ManifestJob {
    std::optional<manifest::EmbeddedPages> pages;
    std::optional<webview::ApplicationManifest> result;
};

void* manifest_thread_main(void* data) {
    auto* job = static_cast<ManifestJob*>(data);
    job->result = manifest::build_application_manifest(std::move(*job->pages));
    return nullptr;
}

[[noreturn]] void thread_failed(int error) {
    // pthread calls return their error code and do not set errno, so the code is passed in.
    std::fprintf(stderr, "unable to create thread with 8MiB stack: %s\n", std::strerror(error));
    std::abort();
}

}  // namespace

webview::ApplicationManifest build_manifest_on_thread(manifest::EmbeddedPages pages) {
    ManifestJob job;
    job.pages.emplace(std::move(pages));
    pthread_attr_t attr;
    if (int error = pthread_attr_init(&attr)) thread_failed(error);
    if (int error = pthread_attr_setstacksize(&attr, kManifestThreadStack)) thread_failed(error);
    pthread_t thread;
    int error = pthread_create(&thread, &attr, manifest_thread_main, &job);
    // The attributes are needed only by pthread_create; destroying them before the error test
    // covers both outcomes.
    pthread_attr_destroy(&attr);
    if (error) thread_failed(error);
    pthread_setname_np(thread, "manifest");
    // The result may be read only after the join, which also makes the thread's writes visible
    // here.
    pthread_join(thread, nullptr);
    return std::move(*job.result);
}

}  // namespace shell
