#pragma once
// A launcher for tests: records what would have been started or activated.

#include "platform/dde/Lanzador.h"

#include <QList>

namespace dde {

class LanzadorFalso : public Lanzador {
public:
    struct Arranque {
        QString programa;
        QStringList argumentos;
        FormaVentana forma;
    };

    // Program files "present" in the folder: arranca starts only these.
    QStringList presentes;
    // Titles of the family programs that "run": activa answers Ok only for these.
    // A program that starts joins them when arrancadoSeActiva is set.
    QStringList enEjecucion;
    bool arrancadoSeActiva = true;
    // Program files that are there but fail to start.
    QStringList fallan;

    QList<Arranque> arranques;   // successful starts, in order
    QStringList intentos;        // every program arranca was asked for, started or not
    QStringList activaciones;    // every title activa was asked for

    bool existe(const QString &programa) const override;
    bool arranca(const QString &programa, const QStringList &argumentos = {}, FormaVentana forma = {}) override;
    Resultado activa(const QString &titulo) override;
};

} // namespace dde
