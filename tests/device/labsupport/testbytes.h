#pragma once

#include "device/labsupport/catalogue.h"

#include <QByteArray>
#include <QString>

// Byte helpers shared by the labsupport tests.
namespace testbytes {

// "F0 7E 7F" -> bytes; spaces are ignored.
inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// An Arturia message: the header F0 00 20 6B 7F 42 followed by the body.
inline QByteArray sysex(const char* body)
{
    return hex("F0 00 20 6B 7F 42") + hex(body);
}

inline const qv::labsupport::DeviceModel* model(const QString& name)
{
    for (const auto* m = qv::labsupport::catalogue(); m->name != nullptr; ++m) {
        if (name == QLatin1String(m->name))
            return m;
    }
    return nullptr;
}

inline QString modelName(const qv::labsupport::DeviceModel* model)
{
    return model != nullptr ? QString::fromUtf8(model->name) : QString();
}

}  // namespace testbytes
