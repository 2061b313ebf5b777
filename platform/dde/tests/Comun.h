#pragma once
// Shared by the link tests: a private links folder per test, and readable
// results in failure messages.

#include "platform/dde/Resultado.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace dde {
inline void PrintTo(Resultado r, std::ostream *os)
{
    *os << textoResultado(r).toStdString();
}
} // namespace dde

// Points $XDG_RUNTIME_DIR at a fresh folder for the test, so no test meets a
// program of the person running them.
class ConCarpetaPropia : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime_.isValid());
        anterior_ = qgetenv("XDG_RUNTIME_DIR");
        habiaAnterior_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    }
    void TearDown() override
    {
        if (habiaAnterior_)
            qputenv("XDG_RUNTIME_DIR", anterior_);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    QTemporaryDir runtime_;

private:
    QByteArray anterior_;
    bool habiaAnterior_ = false;
};
