// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BodyInLiquid.h"

#include "QuantityText.h"

#include <algorithm>

namespace {

QString density(const Substance &substance)
{
    return densityText(substance.density);
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

// "del agua", "de la madera de pino".
QString ofThe(const Substance &substance)
{
    // Spanish contracts "de" and "el" to "del"; "de la" stays as two words.
    if (substance.article == QStringLiteral("el"))
        return QStringLiteral("del ") + substance.name;
    return QStringLiteral("de ") + substance.withArticle();
}

} // namespace

BodyInLiquid::BodyInLiquid(Material material, Liquid liquid)
    : m_material(material)
    , m_liquid(liquid)
{
    // m_immersion is derived from the two members above, so the constructor and both setters end
    // with update(); otherwise the texts and the scale would describe the previous pair.
    update();
}

void BodyInLiquid::setMaterial(Material material)
{
    m_material = material;
    update();
}

void BodyInLiquid::setLiquid(Liquid liquid)
{
    m_liquid = liquid;
    update();
}

void BodyInLiquid::update()
{
    m_immersion = immerse(substance(m_material).density, substance(m_liquid).density);
}

ArrowScale BodyInLiquid::arrowScale() const
{
    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // arguments. When the body floats both forces are equal; when it sinks the weight is the
    // larger.
    return ::arrowScale(std::max(m_immersion.weight, m_immersion.buoyancy));
}

QString BodyInLiquid::description() const
{
    const Substance &body = substance(m_material);
    const Substance &liquid = substance(m_liquid);
    const QString subject = capitalized(body.withArticle());
    const QString in = liquid.withArticle();
    const QString weight = newtonsText(m_immersion.weight);
    const QString buoyancy = newtonsText(m_immersion.buoyancy);
    // Only %1 is filled here. Each arg() call replaces the lowest markers left, so the branches
    // below supply %2 to %4: the comparison, the liquid with its "de", and its density.
    const QString densities
            = QStringLiteral("Su densidad, %1, es %2 la %3, %4.").arg(density(body));
    switch (m_immersion.outcome) {
    case Immersion::Outcome::Floats:
        // Pine in water: 500 / 1000 gives half the volume submerged, the weight is 500 × 0.001 ×
        // 9.8 = 4.9 N, and the full buoyancy is 9.8 N.
        return QStringLiteral("%1 flota en %2 con el %3 de su volumen sumergido: el empuje iguala "
                              "su peso, %4; con todo su volumen sumergido recibiría %5. ")
                       .arg(subject, in, percentText(m_immersion.submergedShare), weight,
                            newtonsText(m_immersion.fullBuoyancy))
               + densities.arg(QStringLiteral("menor que"), ofThe(liquid), density(liquid));
    case Immersion::Outcome::Sinks:
        return QStringLiteral("%1 se hunde en %2: su peso, %3, es mayor que el empuje, %4. ")
                       .arg(subject, in, weight, buoyancy)
               + densities.arg(QStringLiteral("mayor que"), ofThe(liquid), density(liquid));
    case Immersion::Outcome::StaysPut:
        // Leaves the switch for the return below, so that the function ends in a return whatever
        // the outcome.
        break;
    }
    return QStringLiteral("%1 ni flota ni se hunde en %2: su peso, %3, es igual al empuje, %4. ")
                   .arg(subject, in, weight, buoyancy)
           + densities.arg(QStringLiteral("igual a"), ofThe(liquid), density(liquid));
}

QString BodyInLiquid::outcomeLabel() const
{
    switch (m_immersion.outcome) {
    case Immersion::Outcome::Floats:
        // The share appears only here, since it is 1 in the other two outcomes.
        return QStringLiteral("Flota con el %1 sumergido")
                .arg(percentText(m_immersion.submergedShare));
    case Immersion::Outcome::Sinks:
        return QStringLiteral("Se hunde");
    case Immersion::Outcome::StaysPut:
        break;
    }
    return QStringLiteral("Ni flota ni se hunde");
}
