/*
 * Keeps the resource modules of the running program in one locked registry and answers lookups by
 * instance handle. Registering moves a module to the heap and returns a handle, which
 * ModuleFromInstance turns back into the module by arithmetic. The Find functions then gather
 * every translation of an id and let PickLanguage choose. Registered modules are neither changed
 * nor removed, so lookups read them after the lock is released and hand out pointers into them.
 */
#include "res/module.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "res/icon_loader.h"

namespace res {

namespace {

// The value the platform traditionally gives a program's own module.
const auto kMainInstance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x00400000});
// A further module's handle encodes its position in `further`: 0x10000000, then 0x10010000, then
// 0x10020000.
constexpr std::uintptr_t kFirstFurtherInstance = 0x10000000;
constexpr std::uintptr_t kInstanceSpacing = 0x10000;

// Modules are registered during static initialisation, from other translation units, so
// the registry is built on first use rather than by its own static initialiser.
struct Registry {
    // Guards `main` and the `further` vector; the modules themselves are const and are read
    // without it.
    std::mutex lock;
    std::unique_ptr<const Module> main;
    // Held by pointer so that a module keeps its address when the vector grows; pointers already
    // handed out depend on that.
    std::vector<std::unique_ptr<const Module>> further;
    // Gives MainModule something to refer to while `main` is null.
    const Module empty{};
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// `matches` and `languages` run in parallel, so an index into one fits the other. The empty case
// must return first, because PickLanguage answers 0 even for an empty list.
template <typename T>
const T* Pick(const std::vector<Resource<T>>& resources, const ResourceId& id)
{
    std::vector<const Resource<T>*> matches;
    for (const Resource<T>& resource : resources) {
        if (resource.id == id)
            matches.push_back(&resource);
    }
    if (matches.empty())
        return nullptr;
    std::vector<LanguageId> languages;
    for (const Resource<T>* match : matches)
        languages.push_back(match->language);
    return &matches[PickLanguage(languages)]->value;
}

// `kind` is a pointer to member that selects the module's list, so one body serves every resource
// type stored as Resource<T>.
template <typename T>
const T* Find(HINSTANCE instance, const ResourceId& id, std::vector<Resource<T>> Module::*kind)
{
    const Module* module = ModuleFromInstance(instance);
    return module == nullptr ? nullptr : Pick(module->*kind, id);
}

}  // namespace

HINSTANCE RegisterMainModule(Module module)
{
    Registry& registry = TheRegistry();
    {
        // The inner scope releases the lock before InstallIconLoader runs; the mutex is not
        // recursive, so a lookup made while it is held could deadlock.
        std::lock_guard guard{registry.lock};
        if (registry.main) {
            std::fputs("resources: a second module claims to be the program's own\n", stderr);
            std::abort();
        }
        registry.main = std::make_unique<const Module>(std::move(module));
    }
    InstallIconLoader();
    return kMainInstance;
}

HINSTANCE RegisterModule(Module module)
{
    Registry& registry = TheRegistry();
    std::uintptr_t value = 0;
    {
        std::lock_guard guard{registry.lock};
        // The size is read under the same lock as the push, so the handle matches the module's
        // position even when two threads register at once.
        value = kFirstFurtherInstance + registry.further.size() * kInstanceSpacing;
        registry.further.push_back(std::make_unique<const Module>(std::move(module)));
    }
    InstallIconLoader();
    return reinterpret_cast<HINSTANCE>(value);
}

const Module& MainModule()
{
    Registry& registry = TheRegistry();
    std::lock_guard guard{registry.lock};
    return registry.main ? *registry.main : registry.empty;
}

HINSTANCE MainInstance() { return kMainInstance; }

const Module* ModuleFromInstance(HINSTANCE instance)
{
    // The main module is not in `further` and its handle lies below that range, so it is answered
    // first. This answer is never null: before registration it is the empty module.
    if (instance == kMainInstance)
        return &MainModule();
    const auto value = reinterpret_cast<std::uintptr_t>(instance);
    // The range test precedes the subtraction, which would wrap for smaller values. 0x10020000
    // passes and gives index 2; 0x10008000 is not a multiple of the spacing and is refused.
    if (value < kFirstFurtherInstance || (value - kFirstFurtherInstance) % kInstanceSpacing != 0)
        return nullptr;
    const std::size_t index = (value - kFirstFurtherInstance) / kInstanceSpacing;
    Registry& registry = TheRegistry();
    std::lock_guard guard{registry.lock};
    // A well-formed handle may still lie beyond the modules registered so far.
    return index < registry.further.size() ? registry.further[index].get() : nullptr;
}

const std::string* FindString(HINSTANCE instance, UINT id)
{
    const Module* module = ModuleFromInstance(instance);
    if (module == nullptr)
        return nullptr;
    // Strings carry a plain number rather than a ResourceId, so Pick does not fit and its parallel
    // lists are built here.
    std::vector<const StringResource*> matches;
    std::vector<LanguageId> languages;
    for (const StringResource& string : module->strings) {
        if (string.id == id) {
            matches.push_back(&string);
            languages.push_back(string.language);
        }
    }
    return matches.empty() ? nullptr : &matches[PickLanguage(languages)]->text;
}

const MenuTemplate* FindMenu(HINSTANCE instance, const ResourceId& id) { return Find(instance, id, &Module::menus); }

const AcceleratorTable* FindAccelerators(HINSTANCE instance, const ResourceId& id)
{
    return Find(instance, id, &Module::accelerators);
}

const DialogTemplate* FindDialog(HINSTANCE instance, const ResourceId& id)
{
    return Find(instance, id, &Module::dialogs);
}

const IconGroup* FindIconGroup(HINSTANCE instance, const ResourceId& id) { return Find(instance, id, &Module::icons); }

const CursorGroup* FindCursorGroup(HINSTANCE instance, const ResourceId& id)
{
    return Find(instance, id, &Module::cursors);
}

const Bitmap* FindBitmap(HINSTANCE instance, const ResourceId& id) { return Find(instance, id, &Module::bitmaps); }

const VersionInfo* FindVersion(HINSTANCE instance, const ResourceId& id)
{
    return Find(instance, id, &Module::versions);
}

const UserData* FindUserData(HINSTANCE instance, const ResourceId& type, const ResourceId& id)
{
    const Module* module = ModuleFromInstance(instance);
    if (module == nullptr)
        return nullptr;
    std::vector<const UserResource*> matches;
    std::vector<LanguageId> languages;
    // The type is part of the key here: equal ids under different types are separate resources,
    // not translations of each other.
    for (const UserResource& resource : module->userData) {
        if (resource.type == type && resource.id == id) {
            matches.push_back(&resource);
            languages.push_back(resource.language);
        }
    }
    return matches.empty() ? nullptr : &matches[PickLanguage(languages)]->value;
}

}  // namespace res

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int max)
{
    // Must precede the cast below, where a `max` of 0 would turn -1 into a huge length.
    if (buffer == nullptr || max < 1)
        return 0;
    const std::string* text = res::FindString(instance, id);
    if (text == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t length = std::min(text->size(), static_cast<std::size_t>(max - 1));
    // Back up over continuation bytes so that a cut never leaves half a character.
    if (length < text->size()) {
        // Looks at the first byte left out; if it continues a character, that character's start
        // goes too. "aé" is 61 C3 A9: with `max` 3 the length starts at 2, A9 is a continuation
        // byte, so it drops to 1 and only "a" is copied.
        while (length > 0 && (static_cast<unsigned char>((*text)[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(buffer, text->data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}
