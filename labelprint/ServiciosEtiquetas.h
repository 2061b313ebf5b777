#pragma once
// What the label windows need from outside: the layout designers (absent
// until they are built: the design button stays disabled) and the printer.

#include "labelstore/ClaseEtiqueta.h"
#include "platform/print/Impresora.h"

#include <functional>
#include <memory>

class QWidget;

namespace etiquetas {

struct ServiciosEtiquetas {
    // Whether a designer of the kind exists, and showing it modally.
    std::function<bool(ClaseEtiqueta)> hayDisenador;
    std::function<void(ClaseEtiqueta, QWidget *padre)> disena;
    // A new print job on the default printer; tests give a PDF or a failing one.
    std::function<std::unique_ptr<impresion::Impresora>()> impresora;
};

} // namespace etiquetas
