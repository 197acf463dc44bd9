<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Accessibility</name>
    <message>
        <source>Граф быстрого ТЧП</source>
        <translation>Fast NTT diagram</translation>
    </message>
    <message>
        <source>Элемент ТЧП преобразования для {S(n)}</source>
        <translation>Element of the NTT of {S(n)}</translation>
    </message>
</context>
<context>
    <name>TErrorForm</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Теоретико-числовые преобразования</source>
        <translation>Number-theoretic transforms</translation>
    </message>
    <message>
        <source>Тест</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Далее</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Выбор параметров ТЧП</source>
        <translation>Choosing the NTT parameters</translation>
    </message>
    <message>
        <source>Формирование Матриц ТЧП</source>
        <translation>Building the NTT matrices</translation>
    </message>
    <message>
        <source>Вычисление свертки</source>
        <translation>Computing the convolution</translation>
    </message>
    <message>
        <source>Быстрое вычисление автосвертки с помощью ТЧПФ</source>
        <translation>Fast self-convolution with the NTT</translation>
    </message>
    <message>
        <source>Быстрое ТЧП</source>
        <translation>Fast NTT</translation>
    </message>
    <message>
        <source>Теория</source>
        <translation>Theory</translation>
    </message>
    <message>
        <source>Титульный лист</source>
        <translation>Title page</translation>
    </message>
    <message>
        <source>Учебный комплекс по теории чисел и цифровой обработке сигналов</source>
        <translation>Teaching suite in number theory and digital signal processing</translation>
    </message>
    <message>
        <source>Лаборатория вычислительных методов</source>
        <translation>Laboratory of computational methods</translation>
    </message>
    <message>
        <source>цифровой обработки сигналов</source>
        <translation>of digital signal processing</translation>
    </message>
    <message>
        <source>Кафедра прикладной математики</source>
        <translation>Department of Applied Mathematics</translation>
    </message>
    <message>
        <source>Лабораторная работа по теме:</source>
        <translation>Laboratory work on:</translation>
    </message>
    <message>
        <source>ТЕОРЕТИКО-ЧИСЛОВЫЕ ПРЕОБРАЗОВАНИЯ</source>
        <translation>NUMBER-THEORETIC TRANSFORMS</translation>
    </message>
    <message>
        <source>Учебный класс, 2026</source>
        <translation>Classroom edition, 2026</translation>
    </message>
    <message>
        <source>Свёртка двух последовательностей ещё не выполнена. Перейти дальше?</source>
        <translation>The convolution of two sequences has not been done yet. Go on?</translation>
    </message>
    <message>
        <source>Перейти дальше</source>
        <translation>Go on</translation>
    </message>
    <message>
        <source>Остаться</source>
        <translation>Stay</translation>
    </message>
    <message>
        <source>Работа выполнена. Сохраните отчёт: Ctrl+S.</source>
        <translation>The work is done. Save the report: Ctrl+S.</translation>
    </message>
</context>
<context>
    <name>TGraphForm</name>
    <message>
        <source>График</source>
        <translation>Graph</translation>
    </message>
</context>
<context>
    <name>TTableForm</name>
    <message>
        <source>Степенной ряд элемента а по модулю М</source>
        <translation>Power series of the element a modulo M</translation>
    </message>
    <message>
        <source>Степенной ряд элемента а по модулю М (Ctrl+T)</source>
        <translation>Power series of the element a modulo M (Ctrl+T)</translation>
    </message>
</context>
<context>
    <name>TabSheet1Page</name>
    <message>
        <source>Далее</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>TabSheet2Page</name>
    <message>
        <source>Элемент ТЧП  a</source>
        <translation>NTT element  a</translation>
    </message>
    <message>
        <source>Длинна (размерность) N</source>
        <translation>Length (size) N</translation>
    </message>
    <message>
        <source>Модуль M</source>
        <translation>Modulus M</translation>
    </message>
    <message>
        <source>Далее</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>TabSheet3Page</name>
    <message>
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Матрица ТЧП</source>
        <translation>NTT matrix</translation>
    </message>
    <message>
        <source>Матрица ТЧП с отрицательными вычетами</source>
        <translation>NTT matrix with negative residues</translation>
    </message>
    <message>
        <source>Далее</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>TabSheet4Page</name>
    <message>
        <source>Последовательность {S(n)}</source>
        <translation>Sequence {S(n)}</translation>
    </message>
    <message>
        <source>Автосверка</source>
        <translation>Self-conv.</translation>
    </message>
    <message>
        <source>Последовательность {h(n)}</source>
        <translation>Sequence {h(n)}</translation>
    </message>
    <message>
        <source>Выполнить ТЧП</source>
        <translation>Perform NTT</translation>
    </message>
    <message>
        <source>Спектральная последовательность от {S(n)}</source>
        <translation>Spectrum of {S(n)}</translation>
    </message>
    <message>
        <source>Спектральная последовательность от {h(n)}</source>
        <translation>Spectrum of {h(n)}</translation>
    </message>
    <message>
        <source>Последовательность после возведения в 
квадрат и умножения на обратное число 
для N</source>
        <translation>Sequence after squaring 
and multiplying by the inverse 
of N</translation>
    </message>
    <message>
        <source>Обратное число для N</source>
        <translation>Inverse of N</translation>
    </message>
    <message>
        <source>Проверить </source>
        <translation>Check </translation>
    </message>
    <message>
        <source>Полученная свертка</source>
        <translation>Resulting convolution</translation>
    </message>
    <message>
        <source>Выполнить обратное ТЧП</source>
        <translation>Perform inverse NTT</translation>
    </message>
    <message>
        <source>График</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>Далее</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>TabSheet5Page</name>
    <message>
        <source>Быстрое ТЧП по основанию 2 с прореживанием по времени
Элемент а=4, N=4, M=17
В процессе вычислений все результаты записываются по модулю 17, с приведением к 
остатку всякий раз когда результат вычислений выходит за пределы 0..16</source>
        <translation>Radix-2 decimation-in-time fast NTT
Element a=4, N=4, M=17
All results are written modulo 17: a result is reduced to its 
remainder whenever it leaves the range 0..16</translation>
    </message>
    <message>
        <source>Последовательность {S(n)}</source>
        <translation>Sequence {S(n)}</translation>
    </message>
    <message>
        <source>Далее</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>TabSheet6Page</name>
    <message>
        <source>Далее</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>TabSheet7Page</name>
    <message>
        <source>Далее</source>
        <translation>Next</translation>
    </message>
</context>
</TS>
