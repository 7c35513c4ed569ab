#include "gui/widgets/gtkInstellingen.h"

#include <dlfcn.h>

// GTK is in the process already (the toolkit links it); it is looked up
// there rather than declared from headers the build lacks.
void zonderAnimaties() {
    using Instellingen = void* (*)();
    using ZetEigenschap = void (*)(void*, const char*, ...);
    static const auto gtkSettingsGetDefault =
        reinterpret_cast<Instellingen>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    static const auto gObjectSet =
        reinterpret_cast<ZetEigenschap>(dlsym(RTLD_DEFAULT, "g_object_set"));
    if (!gtkSettingsGetDefault || !gObjectSet)
        return;
    if (void* instellingen = gtkSettingsGetDefault())
        gObjectSet(instellingen, "gtk-enable-animations", 0, nullptr);
}
