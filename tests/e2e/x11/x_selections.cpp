/*
 * Plays both sides of an X selection. One side owns the primary selection and answers conversion
 * requests from a background thread that polls its connection; the other opens a short-lived
 * connection, asks the owner for UTF-8 text and waits for the reply. Once the serving thread runs,
 * its connection belongs to that thread alone until the destructor has joined it.
 */
#include "e2e/x11/x_selections.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <vector>

namespace zifra::test {
namespace {

using Clock = std::chrono::steady_clock;

// Selections are owned and requested by windows, so each side needs one; it is not mapped and goes
// when its connection closes.
Window HiddenWindow(Display* display) {
  return XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
}

}  // namespace

PrimarySelection::PrimarySelection(const std::string& display, std::string text)
    : text_(std::move(text)) {
  display_ = XOpenDisplay(display.c_str());
  if (display_ == nullptr) return;
  window_ = HiddenWindow(display_);
  XSetSelectionOwner(display_, XA_PRIMARY, window_, CurrentTime);
  // XSetSelectionOwner reports no result, so ownership is confirmed by asking the server who holds
  // the selection now.
  owned_ = XGetSelectionOwner(display_, XA_PRIMARY) == window_;
  XFlush(display_);
  server_ = std::thread([this] { Serve(); });
}

PrimarySelection::~PrimarySelection() {
  stop_ = true;
  // The thread must end before the connection closes, since it still uses it; without a connection
  // no thread was started and there is nothing to join.
  if (server_.joinable()) server_.join();
  if (display_ != nullptr) XCloseDisplay(display_);
}

// Answers requests for the text (UTF8_STRING, STRING, TEXT) and for the list of targets.
void PrimarySelection::Serve() {
  Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  Atom targets = XInternAtom(display_, "TARGETS", False);
  Atom text = XInternAtom(display_, "TEXT", False);
  while (!stop_) {
    // XNextEvent blocks on an empty queue, so it is called only with an event pending; otherwise
    // stop_ could go unseen.
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type != SelectionRequest) continue;
      XSelectionRequestEvent& request = event.xselectionrequest;
      // Old clients may name no property; by convention the target's name then serves as the
      // property.
      Atom property = request.property == None ? request.target : request.property;
      if (request.target == targets) {
        Atom offered[] = {utf8, XA_STRING, text};
        XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(offered), 3);
      } else if (request.target == utf8 || request.target == XA_STRING || request.target == text) {
        XChangeProperty(display_, request.requestor, property,
                        request.target == text ? utf8 : request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text_.data()),
                        static_cast<int>(text_.size()));
      } else {
        // A reply without a property tells the requestor that the conversion was refused; leaving
        // out the reply would keep it waiting.
        property = None;
      }
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = request.requestor;
      reply.xselection.selection = request.selection;
      reply.xselection.target = request.target;
      reply.xselection.property = property;
      reply.xselection.time = request.time;
      XSendEvent(display_, request.requestor, False, 0, &reply);
      XFlush(display_);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

namespace {

std::optional<std::string> SelectionText(const std::string& display_name, const char* name) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return std::nullopt;
  Window window = HiddenWindow(display);
  Atom clipboard = XInternAtom(display, name, False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom property = XInternAtom(display, "ZIFRA_CLIPBOARD", False);
  std::optional<std::string> text;
  if (XGetSelectionOwner(display, clipboard) != None) {
    XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
    XFlush(display);
    auto deadline = Clock::now() + std::chrono::seconds(3);
    XEvent event;
    bool answered = false;
    while (!answered && Clock::now() < deadline) {
      // This check does not block, so an owner that stays silent costs three seconds at most and
      // gives no text.
      if (XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
        answered = true;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    if (answered && event.xselection.property != None) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      // The length counts units of four bytes: 1 << 16 of them read at most 262144 bytes of the
      // text.
      if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, AnyPropertyType, &type,
                             &format, &count, &after, &data) == Success &&
          data != nullptr) {
        text = std::string(reinterpret_cast<char*>(data), count);
        XFree(data);
      }
    }
  }
  XCloseDisplay(display);
  return text;
}

}  // namespace

std::optional<std::string> ClipboardText(const std::string& display) {
  return SelectionText(display, "CLIPBOARD");
}

std::optional<std::string> PrimaryText(const std::string& display) {
  return SelectionText(display, "PRIMARY");
}

}  // namespace zifra::test
