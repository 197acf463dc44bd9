<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>TErrorForm</name>
    <message>
        <source>Ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Теоретико-числовые преобразования</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тест</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Далее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбор параметров ТЧП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Элемент ТЧП  a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Длинна (размерность) N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Модуль M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Формирование Матриц ТЧП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Матрица ТЧП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Матрица ТЧП с отрицательными вычетами</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вычисление свертки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Последовательность {S(n)}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Автосверка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Последовательность {h(n)}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выполнить ТЧП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Спектральная последовательность от {S(n)}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Спектральная последовательность от {h(n)}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Последовательность после возведения в 
квадрат и умножения на обратное число 
для N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обратное число для N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверить </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Полученная свертка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выполнить обратное ТЧП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>График</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Быстрое вычисление автосвертки с помощью ТЧПФ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Быстрое ТЧП по основанию 2 с прореживанием по времени
Элемент а=4, N=4, M=17
В процессе вычислений все результаты записываются по модулю 17, с приведением к 
остатку всякий раз когда результат вычислений выходит за пределы 0..16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Быстрое ТЧП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Теория</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Титульный лист</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Учебный комплекс по теории чисел и цифровой обработке сигналов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лаборатория вычислительных методов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цифровой обработки сигналов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кафедра прикладной математики</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лабораторная работа по теме:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ТЕОРЕТИКО-ЧИСЛОВЫЕ ПРЕОБРАЗОВАНИЯ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Учебный класс, 2026</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TGraphForm</name>
    <message>
        <source>График</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTableForm</name>
    <message>
        <source>Степенной ряд элемента а по модулю М</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
