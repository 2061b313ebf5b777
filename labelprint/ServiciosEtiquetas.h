#pragma once
// What the label windows need from outside: the layout designers (without
// them the design button stays disabled) and the printer.

#include "labelstore/ClaseEtiqueta.h"
#include "platform/print/Impresora.h"

#include <functional>
#include <memory>

class QWidget;

namespace etiquetas {

struct ServiciosEtiquetas {
    // Shows the designer of a kind modally over `padre`.
    std::function<void(ClaseEtiqueta, QWidget *padre)> disena;
    // A new print job on the default printer; tests give a PDF or a failing one.
    std::function<std::unique_ptr<impresion::Impresora>()> impresora;
};

} // namespace etiquetas
