#pragma once
#include <QString>

namespace tarvelune {

// How an operation of the business rules ended. Rules never talk to the
// user: they return one of these and the window shows it (the field's label
// marked, the status bar, a box), so a test can run the rule with no screen.
enum class Situacao {
    Ok,            // done
    SemPermissao,  // the user's group may only read this window
    Duplicado,     // another record already has the value (campo names it)
    Recusado,      // a check refused the input (campo and mensagem say which and why)
    Falhou,        // the database or a file failed (detalhe holds the engine's text)
};

struct [[nodiscard]] Resultado {
    Situacao situacao = Situacao::Ok;
    QString campo;     // the field of a failed check (control or column name)
    QString mensagem;  // what the user is told, in Portuguese
    QString detalhe;   // the engine's or system's own text, for the error box and the log
    qint64 id = 0;     // the record written (a new identifier after an insert)

    static Resultado sucesso(qint64 id = 0) { return {Situacao::Ok, {}, {}, {}, id}; }
    static Resultado semPermissao(QString mensagem = {})
    {
        return {Situacao::SemPermissao, {}, std::move(mensagem), {}, 0};
    }
    static Resultado duplicado(QString campo, QString mensagem)
    {
        return {Situacao::Duplicado, std::move(campo), std::move(mensagem), {}, 0};
    }
    static Resultado recusado(QString campo, QString mensagem)
    {
        return {Situacao::Recusado, std::move(campo), std::move(mensagem), {}, 0};
    }
    static Resultado falhou(QString mensagem, QString detalhe = {})
    {
        return {Situacao::Falhou, {}, std::move(mensagem), std::move(detalhe), 0};
    }
    // A write that failed: the system's one text for it, the engine's
    // description (or what could not be done) as the detail.
    static Resultado falhaGravacao(QString detalhe = {})
    {
        return falhou(QStringLiteral("Erro na gravação do registro."), std::move(detalhe));
    }

    // The same, with why on a line of its own after the message.
    Resultado comMotivo(const QString& motivo) const
    {
        Resultado r = *this;
        if (!motivo.isEmpty())
            r.mensagem += u'\r' + motivo;
        return r;
    }

    bool ok() const { return situacao == Situacao::Ok; }
    explicit operator bool() const { return ok(); }
};

// The outcome of a write, carrying the row it wrote when done.
inline Resultado comChave(Resultado resultado, qint64 id)
{
    if (resultado.ok())
        resultado.id = id;
    return resultado;
}

} // namespace tarvelune
