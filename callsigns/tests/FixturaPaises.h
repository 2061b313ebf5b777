#pragma once
// Small countries databases for the tests, made with the template's own
// schema, and scripted dialogs.

#include "callsigns/ContextoPaises.h"
#include "callsigns/DialogosPaises.h"

#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <vector>

namespace pruebaspaises {

// A countries database with the schema of KzPXX02.sql and no rows at all.
QString creaBasePaises(const QString &carpeta, const QString &nombre = QStringLiteral("Paises.mdb"));
// Copy of the shipped countries template (the real data).
QString copiaPlantillaPaises(const QString &carpeta);

void anadePais(db::Database &base, const QString &dxcc, const QString &pais, const QString &continente = QStringLiteral("EU"));
void anadePrefijo(db::Database &base, const QString &prefijo, const QString &dxcc);
void anadeRegion(db::Database &base, const QString &patron, const QString &dxcc, const QString &region);

struct Aviso {
    QString texto;
    QString titulo;
    callsigns::TipoAviso tipo;
};

// Dialogs that answer from a script: each showing of the new-country dialog
// pops the next answer (datos, or a cancel when std::nullopt).
class DialogosGuion : public callsigns::DialogosPaises {
public:
    std::vector<std::optional<callsigns::DatosAltaPais>> altas;
    int mostradasAlta = 0;
    std::vector<bool> entradaConservada;   // paisDadoDeAlta on entry, per showing
    std::vector<Aviso> avisos;
    std::vector<std::pair<QString, QString>> compartidos;   // (callsign, shared part) asked
    QString eleccion;   // code the operator picks in the shared-prefix choice ("" cancels)

    void aviso(const QString &texto, const QString &titulo, callsigns::TipoAviso tipo) override
    { avisos.push_back({texto, titulo, tipo}); }
    void altaPais(callsigns::ContextoPaises &paises, callsigns::DatosAltaPais &datos) override;
    void paisMismoPrefijo(callsigns::ContextoPaises &paises, const QString &prefijoBuscado,
                          const QString &dxccElegido) override;
};

} // namespace pruebaspaises
