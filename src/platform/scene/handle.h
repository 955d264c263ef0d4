#pragma once
// Objects the engine may destroy (game objects and components) carry a life
// token; a Handle knows when its target is gone and then reads as null.
#include <memory>

namespace pw {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<char> lifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    explicit Handle(T* target) : target_(target) {
        if (target) token_ = target->lifeToken();
    }
    T* get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace pw
