<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>SafeFile</name>
    <message>
        <source>по этому пути не обычный файл (ссылка, папка, канал или устройство)</source>
        <translation>the path is not a regular file (a link, folder, pipe or device)</translation>
    </message>
    <message>
        <source>не указано имя файла</source>
        <translation>no file name given</translation>
    </message>
    <message>
        <source>нельзя создать файл в этой папке</source>
        <translation>cannot create a file in this folder</translation>
    </message>
    <message>
        <source>запись не удалась (нет места на диске?)</source>
        <translation>writing failed (is the disk full?)</translation>
    </message>
</context>
</TS>
