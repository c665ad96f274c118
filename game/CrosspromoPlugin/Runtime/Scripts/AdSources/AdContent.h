/*
 * Keeps the files of a prepared ad referenced while the ad is in use and delivers its result to
 * the waiting callbacks. The constructors retain each file that is present, and Dispose, called
 * directly or by the destructor, releases it and empties the pointer. The template carries the
 * data, video and callbacks shared by both formats, and the interstitial adds a playable and an
 * image file.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/CrosspromoPlugin/Runtime/Scripts/Cache/ContentProvider.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoTypes.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Data/AdData.h"

namespace Modules::CrossPromo {

using ImpressionCallback = std::function<void(const AdImpressionResult&)>;

// One prepared ad: its promotion and cached files (one reference held on each until disposed), and
// the callbacks its one result goes to.
class IAdContent {
public:
    virtual ~IAdContent() = default;
    virtual void AddImpressionCallback(ImpressionCallback callback) = 0;
    // The first result reaches every callback in order; later ones do nothing.
    virtual void SetImpressionResult(const AdImpressionResult& result) = 0;
    virtual const std::string& Placement() const = 0;
    virtual const General::Abstraction::ICrossPromoAdData& AdData() const = 0;
    virtual std::shared_ptr<IContentFileDescriptor> VideoFile() const = 0;
};

template <class T>
class AdContent : public IAdContent {
public:
    // adData must not be null, because AdData dereferences it without a test; videoFile may be
    // null.
    AdContent(std::shared_ptr<T> adData, std::shared_ptr<IContentFileDescriptor> videoFile)
        : data(std::move(adData)), video(std::move(videoFile)) {
        Retain(video);
    }
    ~AdContent() override { Dispose(); }
    // A copy would hold the same files without having retained them and would release them a
    // second time.
    AdContent(const AdContent&) = delete;
    AdContent& operator=(const AdContent&) = delete;

    void AddImpressionCallback(ImpressionCallback callback) override {
        if (callback) {
            callbacks.push_back(std::move(callback));
        }
    }
    void SetImpressionResult(const AdImpressionResult& result) override {
        // The list is moved out before the first call. A callback that reports a result again
        // finds nothing to run, and one that calls Dispose does not disturb this loop.
        auto called = std::move(callbacks);
        callbacks.clear();
        for (auto& callback : called) {
            callback(result);
        }
    }
    const std::string& Placement() const override { return placement; }
    void SetPlacement(std::string value) { placement = std::move(value); }
    const General::Abstraction::ICrossPromoAdData& AdData() const override { return *data; }
    const std::shared_ptr<T>& TypedAdData() const { return data; }
    std::shared_ptr<IContentFileDescriptor> VideoFile() const override { return video; }

    // Gives the files back once; later calls do nothing.
    virtual void Dispose() {
        Release(video);
        callbacks.clear();
    }

protected:
    static void Retain(const std::shared_ptr<IContentFileDescriptor>& file) {
        if (file) {
            file->RetainReference();
        }
    }
    // Clearing the pointer is what makes a repeated Dispose harmless: the second call finds null
    // and releases nothing. The file getters return null from then on.
    static void Release(std::shared_ptr<IContentFileDescriptor>& file) {
        if (file) {
            file->ReleaseReference();
            file.reset();
        }
    }

private:
    std::shared_ptr<T> data;
    std::shared_ptr<IContentFileDescriptor> video;
    std::vector<ImpressionCallback> callbacks;
    std::string placement;
};

class InterstitialAdContent final : public AdContent<IInterstitialAdData> {
public:
    InterstitialAdContent(std::shared_ptr<IInterstitialAdData> adData,
                          std::shared_ptr<IContentFileDescriptor> videoFile,
                          std::shared_ptr<IContentFileDescriptor> playableAdFile,
                          std::shared_ptr<IContentFileDescriptor> imageFile)
        : AdContent(std::move(adData), std::move(videoFile)),
          playable(std::move(playableAdFile)),
          image(std::move(imageFile)) {
        Retain(playable);
        Retain(image);
    }
    // This destructor needs its own Dispose call, because by the time the base destructor runs the
    // call there resolves to AdContent::Dispose, which knows only the video. The base call that
    // follows finds the video already released.
    ~InterstitialAdContent() override { Dispose(); }

    std::shared_ptr<IContentFileDescriptor> PlayableAdFile() const { return playable; }
    std::shared_ptr<IContentFileDescriptor> ImageFile() const { return image; }
    void Dispose() override {
        Release(playable);
        Release(image);
        // The base version must be called as well, since it releases the video and drops the
        // callbacks.
        AdContent::Dispose();
    }

private:
    std::shared_ptr<IContentFileDescriptor> playable;
    std::shared_ptr<IContentFileDescriptor> image;
};

// Holds no file beyond the video, so the inherited constructor, Dispose and base destructor cover
// everything.
class InGameVideoAdContent final : public AdContent<IInGameVideoAdData> {
public:
    using AdContent::AdContent;
};

}  // namespace Modules::CrossPromo
