#pragma once
// The page of the callsign-lookup web service and what the program reads
// from it: the values after the labels "Name", "Addr1", "Addr2" and "Grid".
// Positions count from 1 and, as the service's page layout was made for,
// only the first 32767 characters are addressed: a label or value past that
// point counts as missing.

#include <QString>

namespace shell { struct ResultadoBusqueda; }

namespace stations {

inline constexpr int kPosicionMaximaPagina = 32767;
inline const QString kPaginaNoEncontrado = QStringLiteral("is not in our database");

// Finds `etiqueta` from `posicion` (exact case), skips the run of tags that
// follows it and gives the value between them: `inicio` is its first
// character and `posicion` the "<" that ends it. False when the label is
// missing, when the value has no "<" after it or when a position falls past
// the addressable part; `posicion` is then 0, so later searches fail too.
bool BuscaEtiquetaHtml(const QString &pagina, int &posicion, int &inicio, const QString &etiqueta);

// Reads name, street, postcode value, province and locator from `pagina` into
// `r` (the town stays empty) and `locator`, each value without the control
// characters (C0, C1, DEL) the page had in it. False when the page says the
// callsign is unknown or holds none of the labels.
bool AnalizaPaginaCallbook(const QString &pagina, shell::ResultadoBusqueda &r, QString &locator);

} // namespace stations
