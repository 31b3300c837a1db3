#pragma once
/// The screen bases of the editor's panels: a panel takes its data once and hears of opening,
/// loading, updates and closing. Nothing in the client calls these; they are where a panel
/// manager would reach the panels.
#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace TowerMapEditor {

template <class T>
class IUIBase {
public:
    virtual ~IUIBase() = default;
    virtual void OnInit(std::shared_ptr<T> data) = 0;
    virtual void OnOpen() = 0;
    virtual void OnLoaded() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnClose() = 0;
};

/// What a panel is opened with.
class IUIDataBase {
public:
    virtual ~IUIDataBase() = default;
    /// Where the panel's content lies; empty, as nothing reads it.
    virtual std::string Path() const = 0;
};

class UIDataBase : public IUIDataBase {
public:
    std::string Path() const override { return {}; }
};

class MainUIData : public IUIDataBase {
public:
    std::string Path() const override { return {}; }
};

class FileListData : public IUIDataBase {
public:
    std::string Path() const override { return {}; }

protected:
    FileListData() = default;
};

template <class T>
class UIBase : public Engine::Component, public IUIBase<T> {
public:
    std::shared_ptr<T> uiData;

    void OnInit(std::shared_ptr<T> data) override { uiData = std::move(data); }
    void OnOpen() override {}
    void OnLoaded() override {}
    void OnUpdate() override {}
    void OnClose() override {}
};

}  // namespace TowerMapEditor
