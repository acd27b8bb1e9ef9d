#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/DataLocation.h"
#include "content/Library.h"
#include "content/Sounds.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/audio/AudioController.h"

namespace {

const Vantora::Content::Library& Shipped() {
    static const Vantora::Content::Library library(Vantora::App::SceneDataDir());
    return library;
}

// Every clip of data/sounds.json, rendered as at start-up.
void BM_RenderShippedClips(benchmark::State& state) {
    std::vector<Engine::SynthClip> descriptors;
    Vantora::Content::ReadValue(Shipped().File("sounds.json").Field("clips"), descriptors,
                                Shipped().Context(nullptr));
    size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (const auto& d : descriptors)
            samples += static_cast<size_t>(Engine::Synthesize(d)->sampleCount());
    }
    state.counters["clips"] = static_cast<double>(descriptors.size());
    state.counters["seconds"] = static_cast<double>(samples) / Engine::AudioClip::kDefaultFrequency;
}
BENCHMARK(BM_RenderShippedClips)->Unit(benchmark::kMillisecond);

// The SDL mixer on its file-writing driver, a stand-in for a sound card; none when SDL lacks it.
std::unique_ptr<Engine::AudioBackend> OpenMixer(const std::string& file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::string error;
    auto backend = Engine::OpenMixerAudioBackend(Vantora::Content::ReadMixerSettings(Shipped()), error);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    return backend;
}

// A frame with the audio service, the music, a dozen looping sounds and a volume change a frame (the
// wind follows the dive), heard by the recorder (0) or mixed by SDL_mixer (1). Mixing runs on the
// device's thread, so both should cost the frame the same.
void BM_FrameWithSounds(benchmark::State& state) {
    std::string file = (std::filesystem::temp_directory_path() / "vantora-bench-mix.raw").string();
    std::unique_ptr<Engine::AudioBackend> backend;
    if (state.range(0) == 1) {
        backend = OpenMixer(file);
        if (!backend) {
            state.SkipWithError("SDL has no disk audio driver here");
            return;
        }
    } else {
        backend = std::make_unique<Engine::RecordingAudioBackend>();
    }
    Engine::AudioBackend::SetCurrent(backend.get());
    {
        Engine::World world;
        auto* service =
            Engine::GameObject::Create("AudioController")->AddComponent<AppCore::AudioController>();
        const auto& clips = Shipped().Clips();
        for (const auto& clip : clips) backend->Preload(clip);
        service->PlayMusic(Shipped().Clip("Music"), 0);
        for (int i = 0; i < 12; ++i)
            service->PlayVolume(clips[static_cast<size_t>(i) % clips.size()], 0, true, 0.5f);
        Engine::AudioSource* wind = service->SourceAt(0);
        float t = 0;
        for (auto _ : state) {
            t += 0.01f;
            if (t > 1) t = 0;
            service->SetVolumeSource(wind, t, 0.5f);
            world.RunFrame();
        }
        state.counters["sounds"] = service->SourceCount();
        state.counters["musicPlaying"] = service->IsMusicPlaying();
    }
    Engine::AudioBackend::SetCurrent(nullptr);
    backend.reset();
    std::filesystem::remove(file);
}
BENCHMARK(BM_FrameWithSounds)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
