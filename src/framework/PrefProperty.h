#pragma once
// Properties over one preference key each: the key text stays visible where the property is
// declared. A read goes to the store every time; a write does not flush (callers flush).
#include <string>

#include "platform/PreferenceStore.h"

class PrefInt {
public:
    explicit PrefInt(const char* key) : key_(key) {}
    int Get() const { return Platform::PreferenceStore::GetInt(key_); }
    void Set(int value) const { Platform::PreferenceStore::SetInt(key_, value); }
    const char* Key() const { return key_; }

private:
    const char* key_;
};

class PrefFloat {
public:
    explicit PrefFloat(const char* key) : key_(key) {}
    float Get() const { return Platform::PreferenceStore::GetFloat(key_); }
    void Set(float value) const { Platform::PreferenceStore::SetFloat(key_, value); }
    const char* Key() const { return key_; }

private:
    const char* key_;
};

class PrefString {
public:
    explicit PrefString(const char* key) : key_(key) {}
    std::string Get() const { return Platform::PreferenceStore::GetString(key_); }
    void Set(const std::string& value) const { Platform::PreferenceStore::SetString(key_, value); }
    const char* Key() const { return key_; }

private:
    const char* key_;
};
