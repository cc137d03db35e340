#pragma once
// A console as the list makes it: created and held in F_eDoc while it
// lives, freed at its end (or before, by liberar, as a closed window is).
#include "edoc/U_eDoc.h"

struct ConsoleEdoc
{
    TF_eDoc *form = TForm::Create<TF_eDoc>();
    ConsoleEdoc() { F_eDoc = form; }
    ConsoleEdoc(const ConsoleEdoc &) = delete;
    ConsoleEdoc &operator=(const ConsoleEdoc &) = delete;
    ~ConsoleEdoc() { liberar(); }
    void liberar()
    {
        F_eDoc = nullptr;
        if (form)
            form->Free();
        form = nullptr;
    }
    TF_eDoc *operator->() const { return form; }
};
