#pragma once
// A line a DX-cluster node sent, as it arrived: nodes write UTF-8 or a
// single-byte code page, line by line, with nothing that says which. Read as
// UTF-8 where its bytes are valid UTF-8, else in the node's code page
// (Windows-1252, through Qt's decoders).

#include <QByteArray>
#include <QString>

namespace caracteres {

// The node's bytes as text: UTF-8 when they are valid UTF-8, else Windows-1252.
QString TextoDeLinea(const QByteArray &bytes);

// A line handed over as text whose characters stand for the node's bytes one
// by one (a client that read each byte as a character of a single-byte code
// page: Latin-1, or Windows-1252 as Windows hands text over): read as UTF-8
// when those bytes are valid UTF-8; otherwise, or with a character no single
// byte gives, the text comes back as it is (it already is the code page's).
QString LineaComoLlego(const QString &linea);

} // namespace caracteres
