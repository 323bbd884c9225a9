#pragma once
// An owned reference to a CBaseObject: remember() on taking, forget() on letting go.
//
// `ObjectRef<T>::adopt(p)` takes over a reference the caller already holds (a new object's first
// reference) instead of adding one.

#include <utility>

template <class T> class ObjectRef
{
public:
    ObjectRef() = default;
    explicit ObjectRef(T* object) : object_(object)
    {
        if (object_)
            object_->remember();
    }
    static ObjectRef adopt(T* object)
    {
        ObjectRef ref;
        ref.object_ = object;
        return ref;
    }
    ObjectRef(const ObjectRef& other) : ObjectRef(other.object_) {}
    ObjectRef(ObjectRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ObjectRef& operator=(ObjectRef other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }
    ~ObjectRef()
    {
        if (object_)
            object_->forget();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};
