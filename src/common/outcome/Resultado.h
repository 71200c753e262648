#pragma once
#include <QString>
#include <QtGlobal>

namespace tarvelune {

// What a rule returns: the outcome, the field of a failed check, the message
// for the user and, after an insert, the identifier written.
enum class Situacao { Ok, SemPermissao, Duplicado, Recusado, Falhou };

struct Resultado {
    Situacao situacao = Situacao::Ok;
    QString campo;
    QString mensagem;
    qint64 id = 0;

    bool ok() const { return situacao == Situacao::Ok; }

    static Resultado sucesso(qint64 id = 0) { return {Situacao::Ok, {}, {}, id}; }
    static Resultado recusado(QString mensagem, QString campo = {})
    {
        return {Situacao::Recusado, std::move(campo), std::move(mensagem), 0};
    }
    static Resultado duplicado(QString mensagem, QString campo = {})
    {
        return {Situacao::Duplicado, std::move(campo), std::move(mensagem), 0};
    }
    static Resultado semPermissao(QString mensagem) { return {Situacao::SemPermissao, {}, std::move(mensagem), 0}; }
    static Resultado falhou(QString mensagem) { return {Situacao::Falhou, {}, std::move(mensagem), 0}; }
};

} // namespace tarvelune
