/*
 * Looks up GTK and GObject functions in the running process by name and applies two settings
 * through them. Each function returns quietly when a symbol or the object is missing.
 */
#include "gui/widgets/gtkInstellingen.h"

#include <dlfcn.h>
#include <wx/window.h>

// GTK is in the process already (the toolkit links it); it is looked up
// there rather than declared from headers the build lacks.
void zonderAnimaties() {
    using Instellingen = void* (*)();
    using ZetEigenschap = void (*)(void*, const char*, ...);
    // Each symbol is looked up once, on the first call, and kept in a static; a null result stays
    // null and every later call returns early.
    static const auto gtkSettingsGetDefault =
        reinterpret_cast<Instellingen>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    static const auto gObjectSet =
        reinterpret_cast<ZetEigenschap>(dlsym(RTLD_DEFAULT, "g_object_set"));
    if (!gtkSettingsGetDefault || !gObjectSet)
        return;
    if (void* instellingen = gtkSettingsGetDefault())
        gObjectSet(instellingen, "gtk-enable-animations", 0, nullptr);
}

void vasteSchuifbalken(wxWindow* venster) {
    using Zet = void (*)(void*, int);
    static const auto zet = reinterpret_cast<Zet>(
        dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
    using IsType = int (*)(void*, unsigned long);
    using GeefType = unsigned long (*)();
    static const auto isType =
        reinterpret_cast<IsType>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    static const auto scrolledType =
        reinterpret_cast<GeefType>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type"));
    void* widget = venster ? venster->GetHandle() : nullptr;
    // The native handle is changed only when GObject's type check confirms it is a
    // GtkScrolledWindow; any other handle is left alone.
    if (!zet || !isType || !scrolledType || !widget || !isType(widget, scrolledType()))
        return;
    zet(widget, 0);
}
