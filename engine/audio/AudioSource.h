#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace Engine {

class AudioClip;

// The mixer's two faders: every source plays at its own volume times its group's.
enum class AudioGroup { Effects, Music };

// Plays a clip, and one-shots over it, through the current audio backend. The source keeps the
// playback position itself and advances it in its own Update by unscaled frame time, so sounds keep
// going while the game is paused by time scale: a looping clip wraps, any other stops at its end and
// rewinds to 0. Disabling the source or deactivating its object stops it.
class AudioSource final : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // A different clip stops the one playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return _loop; }
    void setLoop(bool loop);
    // Clamped to [0, 1].
    float volume() const { return _volume; }
    void setVolume(float volume);
    // Silences the source without changing its volume.
    bool mute() const { return _mute; }
    void setMute(bool mute);
    // Seconds into the clip: kept while paused, 0 once stopped or finished.
    float time() const { return _time; }
    // Playing and not paused.
    bool isPlaying() const { return _playing && !_paused; }

    // Starts the clip from its beginning, also when it is playing or paused.
    void Play();
    // Holds the clip and the one-shots where they are.
    void Pause();
    void UnPause();
    // Stops the clip and the one-shots, and rewinds.
    void Stop();
    // Plays `clip` once at volume × volumeScale (clamped to [0, 1]) over whatever plays; the source's
    // own clip, time and isPlaying stay as they are.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    AudioGroup group() const { return _group; }
    void setGroup(AudioGroup group);
    // The group's fader, clamped to [0, 1]; a change reaches every playing source of the group at once.
    static void SetGroupVolume(AudioGroup group, float volume);
    static float GroupVolume(AudioGroup group);

    void Update() override;
    void OnDisable() override;

private:
    bool CanPlay(const std::shared_ptr<AudioClip>& clip) const;
    float audibleVolume() const { return _mute ? 0.0f : _volume * GroupVolume(_group); }
    void SetAudible(float before);

    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _mute = false;
    AudioGroup _group = AudioGroup::Effects;
    float _time = 0;
    bool _playing = false;
    bool _paused = false;
    // The backend may still sound something for this source (its clip or a one-shot).
    bool _voiceOpen = false;
};

}  // namespace Engine
