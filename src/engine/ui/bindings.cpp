/*
 * Registers the UI toolkit's enums and classes with the script type registry, each under a dotted
 * name that begins with "Engine.UI.". BindUI is the entry point; it hands the registry to BindAll,
 * which runs one helper per group of types and then the binder of the Controls namespace. Each
 * helper chains calls on a class builder that tie a script name to a member pointer or a small
 * lambda. The results go into the Types object that the caller passes in, and this code keeps no
 * registry of its own.
 */
#include "engine/ui/bindings.h"

#include "engine/assets/asset_bundle.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/controls/bindings.h"
#include "engine/ui/graph.h"
#include "engine/ui/image.h"
#include "engine/ui/list.h"
#include "engine/ui/loader.h"
#include "engine/ui/object_factory.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/root.h"
#include "engine/ui/stage.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_input.h"
#include "engine/ui/texture_wrapper.h"
#include "engine/ui/tween.h"
#include "engine/ui/window.h"
#include "script/class_builder.h"

namespace Engine::UI {

namespace {

using Script::Defaults;

// Declares the types that the other groups build on: Component names Object as its base, and the
// visual, text and control classes extend one of the two, directly or through TextField. A Field
// ties a script name straight to a data member. A Property goes through accessors, so a script
// write runs the toolkit's own setter, and one with a single accessor, such as parent or onStage,
// can only be read.
void BindObject(Script::Types& types) {
    types.Enum<RelationType>("Engine.UI.RelationType");
    types.Enum<EventType>("Engine.UI.EventType");
    // Script can read an event but not rewrite it: each value has a getter and no setter, and the
    // two methods are the way to act on it. The sender and initiator are reached through methods
    // because the fields behind them take weak references, as Button::Clicked shows, so a context
    // does not keep a button alive.
    types.Class<EventContext>("Engine.UI.EventContext")
        .Property("type", [](const EventContext& e) { return e.type; })
        .Property("sender", &EventContext::Sender)
        .Property("initiator", &EventContext::Initiator)
        .Property("position", [](const EventContext& e) { return e.position; })
        .Property("touchId", [](const EventContext& e) { return e.touchId; })
        .Property("wheelDelta", [](const EventContext& e) { return e.wheelDelta; })
        .Property("keyCode", [](const EventContext& e) { return e.keyCode; })
        .Property("text", [](const EventContext& e) { return e.text; })
        .Property("isDefaultPrevented", &EventContext::IsDefaultPrevented)
        .Method("StopPropagation", &EventContext::StopPropagation)
        .Method("PreventDefault", &EventContext::PreventDefault);
    // The pivot and scale setters take both axes, so each of the four lambdas passes the other
    // axis back unchanged: with a pivot of (0.5, 0.25), writing pivotX = 1 calls SetPivot(1,
    // 0.25). Pointers to virtual methods still dispatch on the real object, so writing text on a
    // Button runs Button::SetText, which sets the title and updates the child named "title".
    types.Class<Object>("Engine.UI.Object")
        .Constructor([] { return std::make_shared<Object>(); })
        .Field("name", &Object::name)
        .Field("id", &Object::id)
        .Field("data", &Object::data)
        .Property("x", &Object::x, &Object::SetX)
        .Property("y", &Object::y, &Object::SetY)
        .Property("width", &Object::width, &Object::SetWidth)
        .Property("height", &Object::height, &Object::SetHeight)
        .Property("pivotX", &Object::pivotX, [](Object& o, float v) { o.SetPivot(v, o.pivotY()); })
        .Property("pivotY", &Object::pivotY, [](Object& o, float v) { o.SetPivot(o.pivotX(), v); })
        .Property("scaleX", &Object::scaleX, [](Object& o, float v) { o.SetScale(v, o.scaleY()); })
        .Property("scaleY", &Object::scaleY, [](Object& o, float v) { o.SetScale(o.scaleX(), v); })
        .Property("rotation", &Object::rotation, &Object::SetRotation)
        .Property("alpha", &Object::alpha, &Object::SetAlpha)
        .Property("visible", &Object::visible, &Object::SetVisible)
        .Property("touchable", &Object::touchable, &Object::SetTouchable)
        .Property("grayed", &Object::grayed, &Object::SetGrayed)
        .Property("text", &Object::text, &Object::SetText)
        .Property("icon", &Object::icon, &Object::SetIcon)
        .Property("parent", &Object::parent)
        .Property("onStage", &Object::onStage)
        .Property("isDisposed", &Object::isDisposed)
        .Property("sceneObject", &Object::sceneObject)
        .Method("SetXY", &Object::SetXY)
        .Method("SetSize", &Object::SetSize)
        .Method("SetPivot", &Object::SetPivot)
        .Method("SetScale", &Object::SetScale)
        .Method("LocalToGlobal", &Object::LocalToGlobal)
        .Method("GlobalToLocal", &Object::GlobalToLocal)
        .Method("MakeFullScreen", &Object::MakeFullScreen)
        .Method("Center", &Object::Center)
        .Method("AddRelation", &Object::AddRelation)
        .Method("RemoveRelation", &Object::RemoveRelation)
        .Method("RemoveFromParent", &Object::RemoveFromParent)
        .Method("Dispose", &Object::Dispose)
        .Event("onClick", &Object::onClick)
        .Event("onTouchBegin", &Object::onTouchBegin)
        .Event("onTouchMove", &Object::onTouchMove)
        .Event("onTouchEnd", &Object::onTouchEnd)
        .Event("onRollOver", &Object::onRollOver)
        .Event("onRollOut", &Object::onRollOut)
        .Event("onMouseWheel", &Object::onMouseWheel)
        .Event("onKeyDown", &Object::onKeyDown)
        .Event("onFocusIn", &Object::onFocusIn)
        .Event("onFocusOut", &Object::onFocusOut)
        .Event("onSizeChanged", &Object::onSizeChanged)
        .Event("onPositionChanged", &Object::onPositionChanged);
    // No constructor is registered, because Component::AddController creates a controller, gives
    // it its name and parent and puts it in the component's list. A controller made on its own
    // would lack that link. The selection can be written by index or by page name.
    types.Class<Controller>("Engine.UI.Controller")
        .Field("name", &Controller::name)
        .Property("selectedIndex", &Controller::selectedIndex, &Controller::SetSelectedIndex)
        .Property("selectedPage", &Controller::selectedPage, &Controller::SetSelectedPage)
        .Property("previousIndex", &Controller::previousIndex)
        .Property("pageCount", &Controller::pageCount)
        .Property("parent", &Controller::parent)
        .Method("GetPageName", &Controller::GetPageName)
        .Method("AddPage", &Controller::AddPage)
        .Method("HasPage", &Controller::HasPage)
        .Event("onChanged", &Controller::onChanged);
    // RemoveChild, RemoveChildAt and RemoveChildren take a dispose flag as their last parameter. A
    // C++ default argument is not part of a member pointer's type, so Defaults(false) supplies one
    // for script: RemoveChildAt(0) only detaches the first child, while RemoveChildAt(0, true)
    // also disposes it.
    types.Class<Component, Object>("Engine.UI.Component")
        .Constructor([] { return std::make_shared<Component>(); })
        .Field("clipChildren", &Component::clipChildren)
        .Field("opaque", &Component::opaque)
        .Field("_peerTable", &Component::peerTable)
        .Property("numChildren", &Component::numChildren)
        .Method("AddChild", &Component::AddChild)
        .Method("AddChildAt", &Component::AddChildAt)
        .Method("RemoveChild", &Component::RemoveChild, Defaults(false))
        .Method("RemoveChildAt", &Component::RemoveChildAt, Defaults(false))
        .Method("RemoveChildren", &Component::RemoveChildren, Defaults(false))
        .Method("GetChildAt", &Component::GetChildAt)
        .Method("GetChild", &Component::GetChild)
        .Method("GetChildIndex", &Component::GetChildIndex)
        .Method("SetChildIndex", &Component::SetChildIndex)
        .Method("AddController", &Component::AddController)
        .Method("GetController", &Component::GetController)
        .Method("GetControllerAt", &Component::GetControllerAt);
}

// Declares the textures and the objects that show pictures and shapes. Each enum comes just ahead
// of the class whose members use it.
void BindLooks(Script::Types& types) {
    // The two constructors differ by argument count: a texture alone, or a texture with a Rect.
    // Both build through make_shared, so a wrapper is under shared ownership from the start. The
    // sizes and the native texture have getters only, while destroyMethod is a plain field, so
    // writing it runs no setter.
    types.Class<TextureWrapper>("Engine.UI.TextureWrapper")
        .Constructor([](const std::shared_ptr<Texture>& t) { return std::make_shared<TextureWrapper>(t); })
        .Constructor(
            [](const std::shared_ptr<Texture>& t, const Rect& r) { return std::make_shared<TextureWrapper>(t, r); })
        .Property("nativeTexture", &TextureWrapper::nativeTexture)
        .Property("uvRect", &TextureWrapper::uvRect)
        .Property("width", &TextureWrapper::width)
        .Property("height", &TextureWrapper::height)
        .Property("disposed", &TextureWrapper::disposed)
        .Field("destroyMethod", &TextureWrapper::destroyMethod)
        .Method("Dispose", &TextureWrapper::Dispose);
    types.Enum<FillMethod>("Engine.UI.FillMethod");
    // Each property here has a setter, so a write reaches the image's own code. fillMethod,
    // fillOrigin and fillAmount are separate calls, so a script that changes all three takes the
    // image through the combinations in between.
    types.Class<Image, Object>("Engine.UI.Image")
        .Constructor([] { return std::make_shared<Image>(); })
        .Property("texture", &Image::texture, &Image::SetTexture)
        .Property("color", &Image::color, &Image::SetColor)
        .Property("scale9Grid", &Image::scale9Grid, &Image::SetScale9Grid)
        .Property("tile", &Image::tile, &Image::SetTile)
        .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
        .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    types.Enum<ShapeType>("Engine.UI.ShapeType");
    // shape has a getter and no setter; script changes the drawing by calling DrawRect,
    // DrawEllipse, DrawPolygon or Clear. No Defaults are registered for these, so a call should
    // give the full list of arguments.
    types.Class<Graph, Object>("Engine.UI.Graph")
        .Constructor([] { return std::make_shared<Graph>(); })
        .Property("shape", &Graph::shape)
        .Property("color", &Graph::color, &Graph::SetColor)
        .Method("DrawRect", &Graph::DrawRect)
        .Method("DrawEllipse", &Graph::DrawEllipse)
        .Method("DrawPolygon", &Graph::DrawPolygon)
        .Method("Clear", &Graph::Clear);
    types.Enum<LoaderFillType>("Engine.UI.LoaderFillType");
    // The constructor asks UIObjectFactory::NewLoader and does not call make_shared as the
    // neighbouring classes do. The factory is also what takes a creator in SetLoaderExtension, so
    // a direct make_shared here would bypass it. component and contentRect can only be read.
    types.Class<Loader, Object>("Engine.UI.Loader")
        .Constructor([] { return UIObjectFactory::NewLoader(); })
        .Property("url", &Loader::url, &Loader::SetUrl)
        .Property("align", &Loader::align, &Loader::SetAlign)
        .Property("verticalAlign", &Loader::verticalAlign, &Loader::SetVerticalAlign)
        .Property("fill", &Loader::fill, &Loader::SetFill)
        .Property("shrinkOnly", &Loader::shrinkOnly, &Loader::SetShrinkOnly)
        .Property("autoSize", &Loader::autoSize, &Loader::SetAutoSize)
        .Property("color", &Loader::color, &Loader::SetColor)
        .Property("texture", &Loader::texture, &Loader::SetTexture)
        .Property("component", &Loader::component)
        .Property("contentRect", &Loader::contentRect);
}

// Declares the text classes from base to derived: RichTextField and TextInput extend TextField,
// which extends Object. None of them lists the text itself, since Object already binds it as a
// property.
void BindText(Script::Types& types) {
    types.Class<TextField, Object>("Engine.UI.TextField")
        .Constructor([] { return std::make_shared<TextField>(); })
        .Property("textFormat", &TextField::textFormat, &TextField::SetTextFormat)
        .Property("autoSize", &TextField::autoSize, &TextField::SetAutoSize)
        .Property("singleLine", &TextField::singleLine, &TextField::SetSingleLine)
        .Property("font", &TextField::font, &TextField::SetFont)
        .Property("fontSize", &TextField::fontSize, &TextField::SetFontSize)
        .Property("color", &TextField::color, &TextField::SetColor)
        .Property("align", &TextField::align, &TextField::SetAlign)
        .Property("verticalAlign", &TextField::verticalAlign, &TextField::SetVerticalAlign)
        .Property("textWidth", &TextField::textWidth)
        .Property("textHeight", &TextField::textHeight);
    // emojies is a data member read through a lambda, with SetEmojies for writes. Binding it as a
    // Field would let script replace it without that setter running.
    types.Class<RichTextField, TextField>("Engine.UI.RichTextField")
        .Constructor([] { return std::make_shared<RichTextField>(); })
        .Property(
            "emojies", [](const RichTextField& f) { return f.emojies; }, &RichTextField::SetEmojies)
        .Event("onClickLink", &RichTextField::onClickLink);
    // promptText and editable are plain fields, so a write stores the value and runs no setter,
    // while maxLength, restrict, displayAsPassword and caretPosition go through one. selectedText
    // and focused can only be read; script works on the selection with SetSelection and
    // ReplaceSelection, and on the focus through the Stage's focus property.
    types.Class<TextInput, TextField>("Engine.UI.TextInput")
        .Constructor([] { return std::make_shared<TextInput>(); })
        .Field("promptText", &TextInput::promptText)
        .Field("editable", &TextInput::editable)
        .Property("maxLength", &TextInput::maxLength, &TextInput::SetMaxLength)
        .Property("restrict", &TextInput::restrict, &TextInput::SetRestrict)
        .Property("displayAsPassword", &TextInput::displayAsPassword, &TextInput::SetDisplayAsPassword)
        .Property("caretPosition", &TextInput::caretPosition, &TextInput::SetCaretPosition)
        .Property("selectedText", &TextInput::selectedText)
        .Property("focused", &TextInput::focused)
        .Method("ReplaceSelection", &TextInput::ReplaceSelection)
        .Method("SetSelection", &TextInput::SetSelection)
        .Method("SetSingleLineInput", &TextInput::SetSingleLineInput)
        .Event("onChanged", &TextInput::onChanged)
        .Event("onSubmit", &TextInput::onSubmit);
}

// Declares the controls that derive from Component, with the enums they use just before them.
// Child handling, controllers and the Object members are inherited and so are not listed again.
void BindControls(Script::Types& types) {
    types.Enum<ButtonMode>("Engine.UI.ButtonMode");
    // mode is a plain field, and SetSelected returns at once while it is Common, so script has to
    // set mode to Check or Radio before it writes selected. The two static events are bound by
    // address: playSoundByName and playDefaultSound return references to function-local statics,
    // so the addresses stay valid and lead to the same hooks that Button::Clicked invokes. A copy
    // would give script an event that no button raises.
    types.Class<Button, Component>("Engine.UI.Button")
        .Constructor([] { return std::make_shared<Button>(); })
        .Field("mode", &Button::mode)
        .Field("sound", &Button::sound)
        .Field("soundEnabled", &Button::soundEnabled)
        .Field("changeStateOnClick", &Button::changeStateOnClick)
        .Property("title", &Button::title, &Button::SetTitle)
        .Property("selectedTitle", &Button::selectedTitle, &Button::SetSelectedTitle)
        .Property("selected", &Button::selected, &Button::SetSelected)
        .Property("state", &Button::state)
        .Method("FireClick", &Button::FireClick)
        .Event("onChanged", &Button::onChanged)
        .StaticEvent("onPlaySound", &Button::playSoundByName())
        .StaticEvent("onPlayDefaultSound", &Button::playDefaultSound());
    types.Enum<ProgressTitleType>("Engine.UI.ProgressTitleType");
    // min, max and value have separate setters, so a change of range happens in steps. Going from
    // 0..100 to 200..300 by writing min first calls SetMin(200) while max is still 100; writing
    // max first avoids that crossed range.
    types.Class<ProgressBar, Component>("Engine.UI.ProgressBar")
        .Constructor([] { return std::make_shared<ProgressBar>(); })
        .Property("min", &ProgressBar::min, &ProgressBar::SetMin)
        .Property("max", &ProgressBar::max, &ProgressBar::SetMax)
        .Property("value", &ProgressBar::value, &ProgressBar::SetValue)
        .Property("titleType", &ProgressBar::titleType, &ProgressBar::SetTitleType)
        .Method("TweenValue", &ProgressBar::TweenValue);
    types.Enum<ListLayoutType>("Engine.UI.ListLayoutType");
    types.Enum<ListSelectionMode>("Engine.UI.ListSelectionMode");
    // defaultItem, itemRenderer, itemProvider and selectionMode are plain fields, so assigning one
    // runs no List setter, unlike layout, the gaps, numItems and selectedIndex. GetFromPool and
    // AddItemFromPool may be called without an argument and then receive an empty std::string. The
    // RemoveChild family, as Component defines it, has no pool step, which is why the variants
    // that return items to the pool are bound as well.
    types.Class<List, Component>("Engine.UI.List")
        .Constructor([] { return std::make_shared<List>(); })
        .Field("defaultItem", &List::defaultItem)
        .Field("itemRenderer", &List::itemRenderer)
        .Field("itemProvider", &List::itemProvider)
        .Field("selectionMode", &List::selectionMode)
        .Property("layout", &List::layout, &List::SetLayout)
        .Property("lineGap", &List::lineGap, &List::SetLineGap)
        .Property("columnGap", &List::columnGap, &List::SetColumnGap)
        .Property("numItems", &List::numItems, &List::SetNumItems)
        .Property("selectedIndex", &List::selectedIndex, &List::SetSelectedIndex)
        .Method("GetFromPool", &List::GetFromPool, Defaults(std::string()))
        .Method("AddItemFromPool", &List::AddItemFromPool, Defaults(std::string()))
        .Method("ReturnToPool", &List::ReturnToPool)
        .Method("RemoveChildToPool", &List::RemoveChildToPool)
        .Method("RemoveChildToPoolAt", &List::RemoveChildToPoolAt)
        .Method("RemoveChildrenToPool", &List::RemoveChildrenToPool)
        .Method("RefreshLayout", &List::RefreshLayout)
        .Event("onClickItem", &List::onClickItem);
    // contentPane is replaced through SetContentPane. frame and isShowing can only be read, so
    // script changes whether the window shows with Show, Hide or ToggleStatus.
    types.Class<Window, Component>("Engine.UI.Window")
        .Constructor([] { return std::make_shared<Window>(); })
        .Field("modal", &Window::modal)
        .Field("bringToFrontOnClick", &Window::bringToFrontOnClick)
        .Property("contentPane", &Window::contentPane, &Window::SetContentPane)
        .Property("frame", &Window::frame)
        .Property("isShowing", &Window::isShowing)
        .Method("Show", &Window::Show)
        .Method("Hide", &Window::Hide)
        .Method("BringToFront", &Window::BringToFront)
        .Method("ToggleStatus", &Window::ToggleStatus)
        .Event("onShown", &Window::onShown)
        .Event("onHidden", &Window::onHidden);
    // Comes before Root, whose SetContentScaleFactor has a value of this enum as its default.
    types.Enum<ScreenMatchMode>("Engine.UI.ScreenMatchMode");
    // No constructor is registered; script reaches the root through inst. Its getter is passed as
    // a function and not called here, so registration does not itself ask for the instance.
    // contentScaleFactor can only be read; SetContentScaleFactor changes it, and a call that
    // leaves out the last argument gets MatchWidthOrHeight.
    types.Class<Root, Component>("Engine.UI.Root")
        .StaticProperty("inst", &Root::Instance)
        .StaticProperty("contentScaleFactor", &Root::contentScaleFactor)
        .Static("SetContentScaleFactor", &Root::SetContentScaleFactor, Defaults(ScreenMatchMode::MatchWidthOrHeight))
        .Method("ShowWindow", &Root::ShowWindow)
        .Method("HideWindow", &Root::HideWindow)
        .Property("modalLayer", &Root::modalLayer)
        .Property("hasModalWindow", &Root::hasModalWindow);
}

// Declares the types that find packaged items and turn them into objects. None of the three
// classes gets a constructor: script obtains packages from AddPackage or a lookup and items from a
// package, and the factory has only static members.
void BindPackages(Script::Types& types) {
    types.Enum<PackageItemType>("Engine.UI.PackageItemType");
    types.Enum<ObjectType>("Engine.UI.ObjectType");
    // The script name owner maps to PackageItem::package, so a search for the script name does not
    // lead to the C++ member. url and owner have no setter; the other entries are plain fields.
    types.Class<PackageItem>("Engine.UI.PackageItem")
        .Field("id", &PackageItem::id)
        .Field("name", &PackageItem::name)
        .Field("type", &PackageItem::type)
        .Field("objectType", &PackageItem::objectType)
        .Field("width", &PackageItem::width)
        .Field("height", &PackageItem::height)
        .Property("url", &PackageItem::url)
        .Property("owner", &PackageItem::package);
    // A bare &UIPackage::AddPackage would not say which overload is meant, so a lambda with exact
    // parameter types picks each one. Both go under one script name and differ by argument count:
    // one path, or two asset bundles, which are passed on in the order given. CreateObject is
    // wrapped in the same way to offer the form with two strings.
    types.Class<UIPackage>("Engine.UI.UIPackage")
        .Property("id", &UIPackage::id)
        .Property("name", &UIPackage::name)
        .Property("items", &UIPackage::items)
        .Method("GetItem", &UIPackage::GetItem)
        .Method("GetItemByName", &UIPackage::GetItemByName)
        .Static("AddPackage", [](const std::shared_ptr<AssetBundle>& d,
                                 const std::shared_ptr<AssetBundle>& a) { return UIPackage::AddPackage(d, a); })
        .Static("AddPackage", [](const std::string& path) { return UIPackage::AddPackage(path); })
        .Static("RemovePackage", &UIPackage::RemovePackage)
        .Static("RemoveAllPackages", &UIPackage::RemoveAllPackages)
        .Static("GetById", &UIPackage::GetById)
        .Static("GetByName", &UIPackage::GetByName)
        .Static("GetPackages", &UIPackage::GetPackages)
        .Static("GetItemURL", &UIPackage::GetItemURL)
        .Static("GetItemByURL", &UIPackage::GetItemByURL)
        .Static("NormalizeURL", &UIPackage::NormalizeURL)
        .Static("CreateObject",
                [](const std::string& p, const std::string& i) { return UIPackage::CreateObject(p, i); })
        .Static("CreateObjectFromURL", &UIPackage::CreateObjectFromURL)
        .Static("CreateObjectAsync", &UIPackage::CreateObjectAsync);
    // The loader creator arrives by value and is moved on, which spares a second copy. NewObject
    // is wrapped to offer script the form with a single ObjectType. The script constructor of
    // Loader depends on this class too, as it goes through NewLoader.
    types.Class<UIObjectFactory>("Engine.UI.UIObjectFactory")
        .Static("SetPackageItemExtension", &UIObjectFactory::SetPackageItemExtension)
        .Static("SetLoaderExtension",
                [](UIObjectFactory::LoaderCreator creator) { UIObjectFactory::SetLoaderExtension(std::move(creator)); })
        .Static("Clear", &UIObjectFactory::Clear)
        .Static("NewObject", [](ObjectType type) { return UIObjectFactory::NewObject(type); });
}

void BindStage(Script::Types& types) {
    // Script sees the stage as static members, and the lambdas ask for Stage::Instance() at the
    // time of each call. Nothing is captured at registration, so binding does not touch the stage,
    // and no reference held here can outlive a Dispose. HasInstance is bound directly, so the
    // question does not go through Instance first. Instantiate calls Instance just for its effect
    // and drops the result.
    types.Class<Stage>("Engine.UI.Stage")
        .Static("touchTarget", [](int32_t finger) { return Stage::Instance().touchTarget(finger); })
        .Static("IsTouchOnUI", [](int32_t finger) { return Stage::Instance().IsTouchOnUI(finger); })
        .Static("HitTest", [](const Vector2& p) { return Stage::Instance().HitTest(p); })
        .StaticProperty(
            "focus", [] { return Stage::Instance().focus(); },
            [](const std::shared_ptr<Object>& o) { Stage::Instance().SetFocus(o); })
        .StaticProperty("stageWidth", [] { return Stage::Instance().stageWidth(); })
        .StaticProperty("stageHeight", [] { return Stage::Instance().stageHeight(); })
        .StaticProperty("engineObject", [] { return Stage::Instance().engineObject(); })
        .StaticProperty("HasInstance", &Stage::HasInstance)
        .Static("Instantiate", [] { Stage::Instance(); })
        .Static("Dispose", &Stage::Dispose);
    // Engine::Component is spelled out because plain Component means the UI container inside this
    // namespace. StageEngine registers no members of its own; the entry gives script the type and
    // its base.
    types.Class<StageEngine, Engine::Component>("Engine.UI.StageEngine");
    types.Class<StageCamera, Engine::Component>("Engine.UI.StageCamera")
        .Method("ApplySettings", &StageCamera::ApplySettings);
}

void BindTweens(Script::Types& types) {
    // No constructor is registered; script gets its tweeners from TweenManager. Defaults(false)
    // fills the last parameter of SetRepeat and of Kill when a call leaves it out. The four value
    // properties read data members through lambdas and have no setter, so script can follow a
    // tween without overwriting its numbers.
    types.Class<Tweener>("Engine.UI.Tweener")
        .Method("SetDelay", &Tweener::SetDelay)
        .Method("SetDuration", &Tweener::SetDuration)
        .Method("SetEase", &Tweener::SetEase)
        .Method("SetRepeat", &Tweener::SetRepeat, Defaults(false))
        .Method("SetTarget", [](Tweener& t, const std::shared_ptr<Object>& o) { return t.SetTarget(o); })
        .Method("SetTimeScale", &Tweener::SetTimeScale)
        .Method("SetIgnoreEngineTimeScale", &Tweener::SetIgnoreEngineTimeScale)
        .Method("OnUpdate", &Tweener::OnUpdate)
        .Method("OnComplete", &Tweener::OnComplete)
        .Method("Kill", &Tweener::Kill, Defaults(false))
        .Property("value", [](const Tweener& t) { return t.value; })
        .Property("deltaValue", [](const Tweener& t) { return t.deltaValue; })
        .Property("startValue", [](const Tweener& t) { return t.startValue; })
        .Property("endValue", [](const Tweener& t) { return t.endValue; })
        .Property("delay", &Tweener::delay)
        .Property("duration", &Tweener::duration)
        .Property("elapsed", &Tweener::elapsed)
        .Property("completed", &Tweener::completed)
        .Property("killed", &Tweener::killed);
    // TweenManager takes its targets as shared_ptr<void>, which says nothing about the type that
    // script should pass. The lambdas below therefore accept a shared_ptr<Object> and convert it
    // here. The cast shares ownership and keeps the address, and an empty pointer stays empty.
    // Going through Object matters: with multiple inheritance, a pointer to a derived class could
    // hold another address for the same object.
    const auto target = [](const std::shared_ptr<Object>& o) { return std::static_pointer_cast<void>(o); };
    // The four To overloads all take three arguments, so only the types of the first two tell them
    // apart; the last is a float in each. The lambdas capture target by value, which costs nothing
    // as it holds no state. Kill(o) passes complete as false, and KillAll gets the same default.
    // Move, Scale, Resize, Fade and Rotate need no wrapper and are bound by plain function
    // pointers.
    types.Class<TweenManager>("Engine.UI.TweenManager")
        .Static("To", [](float s, float e, float d) { return TweenManager::To(s, e, d); })
        .Static("To", [](const Vector2& s, const Vector2& e, float d) { return TweenManager::To(s, e, d); })
        .Static("To", [](const Vector3& s, const Vector3& e, float d) { return TweenManager::To(s, e, d); })
        .Static("To", [](const Vector4& s, const Vector4& e, float d) { return TweenManager::To(s, e, d); })
        .Static("DelayedCall", &TweenManager::DelayedCall)
        .Static("IsTweening",
                [target](const std::shared_ptr<Object>& o) { return TweenManager::IsTweening(target(o)); })
        .Static("GetTween", [target](const std::shared_ptr<Object>& o) { return TweenManager::GetTween(target(o)); })
        .Static(
            "Kill",
            [target](const std::shared_ptr<Object>& o, bool complete) { TweenManager::Kill(target(o), complete); },
            Defaults(false))
        .Static("KillAll", &TweenManager::KillAll, Defaults(false))
        .Static("Clean", &TweenManager::Clean)
        .StaticProperty("runningCount", &TweenManager::runningCount)
        .Static("Move", &TweenManager::Move)
        .Static("Scale", &TweenManager::Scale)
        .Static("Resize", &TweenManager::Resize)
        .Static("Fade", &TweenManager::Fade)
        .Static("Rotate", &TweenManager::Rotate);
}

// Keeps bases ahead of derived classes: BindObject declares Object and Component, which the next
// three groups name as bases. A new group that extends a control belongs after BindControls.
void BindAll(Script::Types& types) {
    BindObject(types);
    BindLooks(types);
    BindText(types);
    BindControls(types);
    BindPackages(types);
    BindStage(types);
    BindTweens(types);
    // The qualifier is needed: a plain BindControls would find the function above and register
    // Button, List and the others a second time.
    Controls::BindControls(types);
}

}  // namespace
}  // namespace Engine::UI

namespace Engine {

// The only function here with external linkage. The helpers sit in an unnamed namespace, so other
// code can register these types only as a whole and in the order that BindAll sets.
void BindUI(Script::Types& types) { UI::BindAll(types); }

}  // namespace Engine
