/* The twelve computations as a C programmer writes them for speed in an hour, the second
 * baseline of the throughput benchmark: standard input read in large blocks with read(2), the
 * numbers parsed by hand from whole lines, the answers formatted by hand into a large buffer
 * written with write(2). The computations are those of the programs, step by step, in C.
 *
 *     hand PROGRAM < lines
 *
 * Like the scanf loop, it takes the valid lines the benchmark feeds it and checks nothing: every
 * line holds the numbers its program needs. */

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { in_size = 1 << 16, out_size = 1 << 16, out_room = 512 };

static char in[in_size + 1];
static size_t in_kept;  /* bytes in the buffer, the last line perhaps cut */
static const char* at;  /* the next byte to parse */
static const char* end; /* after the last newline in the buffer */
static int ended;

static char out[out_size];
static size_t out_used;

static void flush(void)
{
    size_t done = 0;
    while (done < out_used) {
        ssize_t n = write(1, out + done, out_used - done);
        if (n <= 0) {
            perror("hand: write");
            exit(1);
        }
        done += (size_t)n;
    }
    out_used = 0;
}

/* Makes sure that a whole line lies at `at`: moves the rest of the buffer to its start and reads
 * more, so that the parsers never look for the buffer's end inside a line. False at the end. */
static int next_line(void)
{
    if (at < end)
        return 1;
    if (ended)
        return 0;
    size_t parsed = (size_t)(at - in);
    memmove(in, in + parsed, in_kept - parsed);
    in_kept -= parsed;
    for (;;) {
        ssize_t n = read(0, in + in_kept, in_size - in_kept);
        if (n <= 0) {
            ended = 1;
            in[in_kept] = '\n'; /* a last line without its newline */
            end = in_kept > 0 ? in + in_kept + 1 : in;
            break;
        }
        in_kept += (size_t)n;
        const char* last = memrchr(in, '\n', in_kept);
        if (last != NULL) {
            end = last + 1;
            break;
        }
    }
    at = in;
    return at < end;
}

static int is_space(char c)
{
    return c == ' ' || (unsigned char)(c - '\t') <= '\r' - '\t';
}

static int read_int(void)
{
    while (is_space(*at))
        ++at;
    int negative = *at == '-';
    at += *at == '-' || *at == '+';
    unsigned value = 0;
    while ((unsigned char)(*at - '0') < 10)
        value = value * 10 + (unsigned)(*at++ - '0');
    return negative ? (int)(0u - value) : (int)value;
}

static float read_float(void)
{
    while (is_space(*at))
        ++at;
    char* stop;
    float value = strtof(at, &stop);
    at = stop;
    return value;
}

/* The rest of the line, with its newline. */
static void end_line(void)
{
    at = memchr(at, '\n', (size_t)(end - at)) + 1;
}

static const char pairs[201] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

static char* put_u64(char* p, uint64_t value)
{
    char digits[20];
    char* d = digits + sizeof digits;
    while (value >= 100) {
        d -= 2;
        memcpy(d, pairs + 2 * (value % 100), 2);
        value /= 100;
    }
    if (value >= 10) {
        d -= 2;
        memcpy(d, pairs + 2 * value, 2);
    } else {
        *--d = (char)('0' + value);
    }
    size_t n = (size_t)(digits + sizeof digits - d);
    memcpy(p, d, n);
    return p + n;
}

static char* put_int(char* p, int value)
{
    if (value < 0) {
        *p++ = '-';
        return put_u64(p, 0u - (unsigned)value);
    }
    return put_u64(p, (unsigned)value);
}

static char* put_two(char* p, int value) /* 0 to 99, as %02d */
{
    memcpy(p, pairs + 2 * (size_t)value, 2);
    return p + 2;
}

static char* put_char(char* p, char c)
{
    *p = c;
    return p + 1;
}

/* As printf("%.*f"), for 2 or 3 decimals. Below 2^24 a float times 10^3 is exact in double, so
 * rint, which rounds a tie to even, rounds it as printf does; from 2^24 up a float is a whole
 * number. What is left, beyond 2^64 or not finite, goes to snprintf. */
static char* put_fixed(char* p, float value, int decimals)
{
    static const double scale[] = {1, 10, 100, 1000};
    double d = value;
    if (signbit(value)) {
        *p++ = '-';
        d = -d;
    }
    if (d < 16777216.0) {
        uint64_t unit = (uint64_t)scale[decimals];
        uint64_t scaled = (uint64_t)rint(d * scale[decimals]);
        p = put_u64(p, scaled / unit);
        *p++ = '.';
        uint64_t fraction = scaled % unit;
        for (int i = decimals - 1; i >= 0; --i) {
            p[i] = (char)('0' + fraction % 10);
            fraction /= 10;
        }
        return p + decimals;
    }
    if (d < 18446744073709551616.0) {
        p = put_u64(p, (uint64_t)d);
        *p++ = '.';
        memset(p, '0', (size_t)decimals);
        return p + decimals;
    }
    return p + snprintf(p, out_room, "%.*f", decimals, d);
}

static float dist(int x1, int y1, int x2, int y2)
{
    float fx = (float)llabs((long long)x1 - x2);
    float fy = (float)llabs((long long)y1 - y2);
    float xx = fx * fx;
    float yy = fy * fy;
    float q = xx + yy;
    return (float)sqrt((double)q);
}

static void triangle_area(char* p)
{
    int x1 = read_int(), y1 = read_int(), x2 = read_int(), y2 = read_int(), x3 = read_int(), y3 = read_int();
    float ab = dist(x1, y1, x2, y2);
    float bc = dist(x2, y2, x3, y3);
    float ac = dist(x1, y1, x3, y3);
    float s = ab + bc;
    s = s + ac;
    s = s / 2.0f;
    float p1 = (s - ab) * s;
    p1 = p1 * (s - bc);
    p1 = (s - ac) * p1;
    float area = p1 <= 0.0f ? 0.0f : (float)sqrt((double)p1);
    p = put_fixed(p, area, 3);
    out_used = (size_t)(put_char(p, '\n') - out);
}

static void segment_mirror(char* p)
{
    int x1 = read_int(), y1 = read_int(), x2 = read_int(), y2 = read_int();
    p = put_int(p, x1);
    p = put_int(put_char(p, ' '), -y1);
    p = put_int(put_char(p, ' '), x2);
    p = put_int(put_char(p, ' '), -y2);
    out_used = (size_t)(put_char(p, '\n') - out);
}

static void point_move(char* p)
{
    int x = read_int(), y = read_int(), dx = read_int(), dy = read_int();
    p = put_int(p, x + dx);
    p = put_int(put_char(p, ' '), y + dy);
    out_used = (size_t)(put_char(p, '\n') - out);
}

static void segment_rotate(char* p)
{
    int x1 = read_int(), y1 = read_int(), x2 = read_int(), y2 = read_int();
    p = put_int(p, y2);
    p = put_int(put_char(p, ' '), x2);
    p = put_int(put_char(p, ' '), y1);
    p = put_int(put_char(p, ' '), x1);
    out_used = (size_t)(put_char(p, '\n') - out);
}

static void digit_reverse(char* p)
{
    static const int powers[6] = {1, 10, 100, 1000, 10000, 100000};
    int n = read_int();
    int total = 0;
    for (int i = 5; i >= 0; --i) {
        int d = n / powers[i];
        total = total + d * powers[5 - i];
        n = n % powers[i];
        p = put_int(p, n);
        p[0] = ' ';
        p[1] = '|';
        p[2] = ' ';
        p = put_int(p + 3, total);
        *p++ = '\n';
    }
    p = put_int(p, total);
    p[0] = ' ';
    p[1] = '\n';
    out_used = (size_t)(p + 2 - out);
}

static void pair_swap(char* p)
{
    int a = read_int(), b = read_int();
    p = put_int(p, b);
    p = put_int(put_char(p, ' '), a);
    out_used = (size_t)(put_char(p, '\n') - out);
}

static void temperature(char* p)
{
    int tc = read_int();
    float tf = (float)tc * 9.0f;
    tf = tf / 5.0f;
    tf = tf + 32.0f;
    float back = (float)(int)tf - 32.0f;
    back = back * 5.0f;
    back = back / 9.0f;
    p = put_char(put_fixed(p, tf, 2), '\n');
    p = put_char(put_fixed(p, back, 2), '\n');
    out_used = (size_t)(p - out);
}

static void minutes_clock(char* p)
{
    int m = read_int();
    if (m < 0)
        m = m % 1440 + 1440;
    int h = (m / 60) % 24;
    int mm = (m - 60 * h) % 60;
    p = put_two(p, h);
    p = put_two(put_char(p, ':'), mm);
    out_used = (size_t)(put_char(p, '\n') - out);
}

static void shopper(char* p)
{
    int a = read_int(), b = read_int();
    int64_t t = (int64_t)100 * a + b;
    int64_t q = t / 106;
    p = put_int(p, (int)q);
    p = put_int(put_char(p, ' '), (int)(t - 106 * q));
    out_used = (size_t)(put_char(p, '\n') - out);
}

static void monday(char* p)
{
    int last = read_int(), first = read_int();
    int count = first <= last ? (int)(((int64_t)last - first) / 7 + 1) : 0;
    out_used = (size_t)(put_char(put_int(p, count), '\n') - out);
}

static void scale_gap(char* p)
{
    int n = read_int();
    float x = read_float();
    float scaled = (float)n * x;
    int s = (int)scaled;
    int64_t gap = (int64_t)s - n;
    out_used = (size_t)(put_char(put_int(p, (int)(gap < 0 ? -gap : gap)), '\n') - out);
}

static void chime_count(char* p)
{
    int a = read_int(), b = read_int();
    int64_t result = a <= b ? ((int64_t)a + b) * ((int64_t)b - a + 1) / 2 : 0;
    out_used = (size_t)(put_char(put_int(p, (int)result), '\n') - out);
}

/* The loop over lines, made once for each program with its computation inlined. */
static inline __attribute__((always_inline)) int run(void (*answer)(char* p))
{
    at = end = in;
    while (next_line()) {
        if (out_size - out_used < out_room)
            flush();
        answer(out + out_used);
        end_line();
    }
    flush();
    return 0;
}

int main(int argc, char* argv[])
{
    const char* name = argc == 2 ? argv[1] : "";
    if (strcmp(name, "triangle_area") == 0)
        return run(triangle_area);
    if (strcmp(name, "segment_mirror") == 0)
        return run(segment_mirror);
    if (strcmp(name, "point_move") == 0)
        return run(point_move);
    if (strcmp(name, "segment_rotate") == 0)
        return run(segment_rotate);
    if (strcmp(name, "digit_reverse") == 0)
        return run(digit_reverse);
    if (strcmp(name, "pair_swap") == 0)
        return run(pair_swap);
    if (strcmp(name, "temperature") == 0)
        return run(temperature);
    if (strcmp(name, "minutes_clock") == 0)
        return run(minutes_clock);
    if (strcmp(name, "shopper") == 0)
        return run(shopper);
    if (strcmp(name, "monday") == 0)
        return run(monday);
    if (strcmp(name, "scale_gap") == 0)
        return run(scale_gap);
    if (strcmp(name, "chime_count") == 0)
        return run(chime_count);
    fprintf(stderr, "usage: hand PROGRAM < lines\n");
    return 2;
}
