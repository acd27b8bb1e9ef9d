/*
 * Reads the sound file into a mixer, a set of synthesized clips and a controller that points to
 * those clips. Records describe themselves through a Fields method, which calls the reader once
 * per field; the type of the field picks the overload that parses it, and nested records recurse.
 * The clips must be rendered before the controller is read, because its clip fields hold names
 * that are resolved against the finished list.
 */
#include "app/SoundsLoader.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "app/DataFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/EnumNames.h"

namespace Vantora::App {

namespace {

using ClipList = std::vector<std::shared_ptr<Engine::AudioClip>>;

// A type counts as a record when its Fields method accepts a reader. This keeps the record
// overloads apart from those for enums and plain values.
template <typename T>
concept Record = requires(T& t, class FieldReader& v) {
    t.Fields(v);
};

// Runs a record's field table over one JSON object: every named field is read and checked, a name
// the table does not know is an error (a misspelt field would otherwise be silently ignored).
class FieldReader {
public:
    // Holds the node by reference, so the node must outlive the reader. The clip list may be null
    // for records that refer to no clips.
    FieldReader(const DataNode& node, const ClipList* clips) : _node(node), _clips(clips) {}

    void operator()(const char* name, float& value) {
        Seen(name);
        value = _node.Float(name);
    }
    void operator()(const char* name, float& value, float lo, float hi) {
        Seen(name);
        value = _node.Float(name, lo, hi);
    }
    void operator()(const char* name, int& value) {
        Seen(name);
        value = _node.Int(name);
    }
    void operator()(const char* name, int& value, int lo, int hi) {
        Seen(name);
        value = _node.Int(name, lo, hi);
    }
    void operator()(const char* name, bool& value) {
        Seen(name);
        value = _node.Bool(name);
    }
    void operator()(const char* name, std::string& value) {
        Seen(name);
        value = _node.String(name);
    }
    void operator()(const char* name, std::vector<int>& values) {
        Seen(name);
        values.clear();
        for (float f : _node.Floats(name)) {
            // The numbers arrive as floats, so a fraction is caught before the cast could drop it:
            // 3 passes, 2.5 fails because its floor is 2.
            if (f != std::floor(f)) _node.Fail(name, "must hold whole numbers");
            values.push_back(static_cast<int>(f));
        }
    }
    template <typename E>
    requires std::is_enum_v<E>
    void operator()(const char* name, E& value) {
        Seen(name);
        std::string text = _node.String(name);
        if (!Engine::ParseName(text, value)) _node.Fail(name, "\"" + text + "\" is not a known name");
    }
    // A clip reference: the name of a rendered clip.
    void operator()(const char* name, std::shared_ptr<Engine::AudioClip>& clip) {
        Seen(name);
        std::string text = _node.String(name);
        auto it = _clips ? std::find_if(_clips->begin(), _clips->end(),
                                        [&](const auto& c) { return c->name() == text; })
                         : ClipList::const_iterator();
        // The null test comes first, so the placeholder iterator is never compared when there is
        // no list.
        if (!_clips || it == _clips->end()) _node.Fail(name, "names no clip of \"clips\": \"" + text + "\"");
        clip = *it;
    }
    template <typename R>
    requires Record<R>
    void operator()(const char* name, R& record) {
        Seen(name);
        // The nested record gets its own reader, so its field names are tracked apart from the
        // outer ones.
        Read(_node.Object(name), record, _clips);
    }
    template <typename R>
    requires Record<R>
    void operator()(const char* name, std::vector<R>& records) {
        Seen(name);
        records.clear();
        // Each element is appended with its defaults and filled in place; the reference is used up
        // before the next append can move the elements.
        for (const DataNode& item : _node.Array(name)) Read(item, records.emplace_back(), _clips);
    }

    // An absent field keeps the value the record already had. A present one goes through the same
    // checks as a required field, including any range passed along.
    template <typename T, typename... Range>
    void Optional(const char* name, T& value, Range... range) {
        if (_node.Has(name))
            (*this)(name, value, range...);
        else
            Seen(name);
    }
    // Lets a Fields method enforce a rule of its own and have the error reported under the field's
    // name.
    void Check(bool ok, const char* name, const char* problem) {
        if (!ok) _node.Fail(name, problem);
    }

    // Fields has to run before the key check, because it fills the list of known names. A key
    // "volum" in the file, with "volume" in the table, would fail here if that field is optional.
    template <typename R>
    static void Read(const DataNode& node, R& record, const ClipList* clips) {
        FieldReader reader(node, clips);
        record.Fields(reader);
        for (const std::string& key : node.Keys())
            if (std::find(reader._seen.begin(), reader._seen.end(), key) == reader._seen.end())
                node.Fail(key, "is not a field of this record");
    }

private:
    void Seen(const char* name) { _seen.emplace_back(name); }

    const DataNode& _node;
    const ClipList* _clips;
    std::vector<std::string> _seen;
};

// One function per record of the file.
Engine::MixerSettings LoadMixer(const DataNode& node) {
    Engine::MixerSettings mixer;
    FieldReader::Read(node, mixer, nullptr);
    return mixer;
}

Engine::SynthClip LoadClipDescriptor(const DataNode& node) {
    Engine::SynthClip clip;
    FieldReader::Read(node, clip, nullptr);
    return clip;
}

// The only record read with a clip list, so this is where clip names turn into shared pointers.
AudioControllerData LoadSoundController(const DataNode& node, const ClipList& clips) {
    AudioControllerData controller;
    FieldReader::Read(node, controller, &clips);
    return controller;
}

}  // namespace

SoundsData LoadSounds(const DataNode& file) {
    SoundsData data;
    data.mixer = LoadMixer(file.Object("mixer"));
    for (const DataNode& node : file.Array("clips")) {
        Engine::SynthClip descriptor = LoadClipDescriptor(node);
        // Names must be unique because a clip reference takes the first match, which would leave a
        // second clip of that name unreachable.
        for (const Engine::SynthClip& other : data.clipDescriptors)
            if (other._name == descriptor._name)
                node.Fail("_name", "\"" + descriptor._name + "\" is used twice");
        data.clipDescriptors.push_back(std::move(descriptor));
    }
    // Rendering starts only after every descriptor has been read and checked, so a mistake in the
    // last one costs no synthesis.
    for (const Engine::SynthClip& descriptor : data.clipDescriptors)
        data.clips.push_back(Engine::Synthesize(descriptor));
    data.controller = LoadSoundController(file.Object("soundController"), data.clips);
    return data;
}

SoundsData LoadSounds(const std::string& sceneDataDir) {
    return LoadSounds(DataNode::Load(sceneDataDir + "/sounds.json"));
}

}  // namespace Vantora::App
