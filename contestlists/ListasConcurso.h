#pragma once
// A contest's multiplier lists and special stations as the contest editor
// keeps them while a contest is shown or edited: fourteen parallel lists of
// texts, one item per stored row. Nothing here reaches the database; the
// loaders, writers and replacers of TablasListas.h do.

#include <QString>
#include <QStringList>

namespace contestlists {

struct ListasConcurso {
    // Provinces: code and exclusion mark ("SI" or empty), item by item.
    QStringList ListaProv, ListaExProv;
    // Districts, the same way.
    QStringList ListaDistritos, ListaExDistritos;
    // Excluded countries, CQ zones and prefixes.
    QStringList ListaExPaises, ListaExZonasCq, ListaExPrefijos;
    // Special stations: one item per row in each of the seven lists.
    QStringList ListaEstEsp, ListaPreEsp, ListaDistEsp, ListaProvEsp, ListaBandaEsp, ListaPuntosEsp,
        ListaPuntosRefEsp;

    void vacia() { *this = ListasConcurso{}; }
    bool operator==(const ListasConcurso &) const = default;
};

// The editor's option states the writers and replacers read: the check boxes
// on screen (not the stored fields) and box 42 (points received).
struct OpcionesListas {
    bool CadaProv = false, ProvPorBanda = false, ExcluirProv = false;
    bool CadaDistrito = false, DistritoPorBanda = false, ExcluirDistrito = false;
    bool CadaPais = false, PaisPorBanda = false, ExcluirPais = false;
    bool CadaCq = false, CqPorBanda = false, ExcluirCq = false;
    bool CadaPrefijo = false, PrefijoPorBanda = false, ExcluirPrefijo = false;
    QString RecibePuntos;   // text of box 42
};

// Empties the lists whose option is off, as every writer and replacer does
// before it stores: provinces and districts without their multiplier,
// countries, zones and prefixes without their multiplier or their exclusion
// option, special stations when box 42 reads "NO".
void VaciaListasInactivas(ListasConcurso &l, const OpcionesListas &o);

} // namespace contestlists
