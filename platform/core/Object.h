#pragma once
// Every scene object and component is an Object with a handle: an index and a generation.
// A handle to a destroyed object simply stops resolving, so no reference ever dangles.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;  // 0 is "none"
    std::uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // False from the moment the object is destroyed (at once or at the end of the frame).
    bool IsAlive() const;
    // Makes every handle to this object read as none; the memory may live a little longer.
    void Invalidate();

private:
    ObjectId id_;
};

// The table behind every handle. The engine owns the one in use and builds it before anything
// else, so it outlives every object, also the ones still alive when the process exits.
class ObjectRegistry {
public:
    ObjectRegistry();
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // Objects can only be made while a registry is in use.
    static ObjectId Register(Object* object);
    // Without a registry (after it is gone) these find nothing and change nothing.
    static void Unregister(ObjectId id);
    // In the header: every handle's every use comes here.
    static Object* Resolve(ObjectId id)
    {
        if (!current_ || !id || id.index >= current_->slots_.size()) return nullptr;
        const Slot& slot = current_->slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    // Slot 0 stays unused so that index 0 means none. Generations only grow, so a handle taken
    // before an engine reset can never resolve to a later object.
    std::vector<Slot> slots_{1};
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
    ObjectRegistry* previous_ = nullptr;
    static inline ObjectRegistry* current_ = nullptr;
};

// Raised when code uses a reference to an object that is none.
class NullReferenceError : public std::runtime_error {
public:
    explicit NullReferenceError(const std::string& what) : std::runtime_error(what) {}
};

// A small value that refers to an object of type T; reads as none once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Qualified, so a game component may have a field of its own called id.
    Ref(T* object) : id_(object ? object->Object::id() : ObjectId{}) {}
    Ref(T& object) : id_(object.Object::id()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.id()) {}

    T* get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T& Deref() const
    {
        T* object = get();
        if (!object) throw NullReferenceError("Reference to a destroyed or missing object");
        return *object;
    }

    ObjectId id_;
};

}  // namespace engine
