class Demo {
  final String userName;
  final int classValue;
  final bool the2nd;
  final String copyWithValue;
  final String otherValue;
  final bool identicalValue;
  final int hashCodeValue;
  final String empty;
  final String itS;
  final double price;
  final DemoJson jsonValue;

  Demo({
    required this.userName,
    required this.classValue,
    required this.the2nd,
    required this.copyWithValue,
    required this.otherValue,
    required this.identicalValue,
    required this.hashCodeValue,
    required this.empty,
    required this.itS,
    required this.price,
    required this.jsonValue,
  });

  factory Demo.fromJson(Map<String, dynamic> json) => Demo(
    userName: json['user-name'].toString(),
    classValue: json['class'],
    the2nd: json['2nd'],
    copyWithValue: json['copyWith'].toString(),
    otherValue: json['other'].toString(),
    identicalValue: json['identical'],
    hashCodeValue: json['hashCode'],
    empty: json[''].toString(),
    itS: json['it\'s'].toString(),
    price: json['\$price'].toDouble(),
    jsonValue: DemoJson.fromJson(json['json']),
  );

  Map<String, dynamic> toJson() {
    return {
      'user-name': userName,
      'class': classValue,
      '2nd': the2nd,
      'copyWith': copyWithValue,
      'other': otherValue,
      'identical': identicalValue,
      'hashCode': hashCodeValue,
      '': empty,
      'it\'s': itS,
      '\$price': price,
      'json': jsonValue.toJson(),
    };
  }

  Demo copyWith({
    String? userName,
    int? classValue,
    bool? the2nd,
    String? copyWithValue,
    String? otherValue,
    bool? identicalValue,
    int? hashCodeValue,
    String? empty,
    String? itS,
    double? price,
    DemoJson? jsonValue,
  }) {
    return Demo(
      userName: userName ?? this.userName,
      classValue: classValue ?? this.classValue,
      the2nd: the2nd ?? this.the2nd,
      copyWithValue: copyWithValue ?? this.copyWithValue,
      otherValue: otherValue ?? this.otherValue,
      identicalValue: identicalValue ?? this.identicalValue,
      hashCodeValue: hashCodeValue ?? this.hashCodeValue,
      empty: empty ?? this.empty,
      itS: itS ?? this.itS,
      price: price ?? this.price,
      jsonValue: jsonValue ?? this.jsonValue,
    );
  }

  @override
  bool operator ==(Object other) =>
      identical(this, other) ||
      other is Demo &&
          other.userName == userName &&
          other.classValue == classValue &&
          other.the2nd == the2nd &&
          other.copyWithValue == copyWithValue &&
          other.otherValue == otherValue &&
          other.identicalValue == identicalValue &&
          other.hashCodeValue == hashCodeValue &&
          other.empty == empty &&
          other.itS == itS &&
          other.price == price &&
          other.jsonValue == jsonValue;

  @override
  int get hashCode => Object.hash(
    userName,
    classValue,
    the2nd,
    copyWithValue,
    otherValue,
    identicalValue,
    hashCodeValue,
    empty,
    itS,
    price,
    jsonValue,
  );

  @override
  String toString() =>
      'Demo(userName: $userName, classValue: $classValue, the2nd: $the2nd, copyWithValue: $copyWithValue, otherValue: $otherValue, identicalValue: $identicalValue, hashCodeValue: $hashCodeValue, empty: $empty, itS: $itS, price: $price, jsonValue: $jsonValue)';
}

class DemoJson {
  final int jsonValue;

  DemoJson({required this.jsonValue});

  factory DemoJson.fromJson(Map<String, dynamic> json) =>
      DemoJson(jsonValue: json['json']);

  Map<String, dynamic> toJson() {
    return {'json': jsonValue};
  }

  DemoJson copyWith({int? jsonValue}) {
    return DemoJson(jsonValue: jsonValue ?? this.jsonValue);
  }

  @override
  bool operator ==(Object other) =>
      identical(this, other) ||
      other is DemoJson && other.jsonValue == jsonValue;

  @override
  int get hashCode => jsonValue.hashCode;

  @override
  String toString() => 'DemoJson(jsonValue: $jsonValue)';
}
